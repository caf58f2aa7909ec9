#include "clsContrTastoDigit.h"

#include "CodiciTasto.h"
#include "Scelta.h"
#include "TestoData.h"
#include "TestoNumerico.h"

namespace {

using namespace QelTextBox;
namespace Tasto = QelTextBox::CodiciTasto;

// The rules speak of 1-based character positions; these keep every reach inside the text.
QChar carattere(const QString &testo, int posizione)
{
    if (posizione < 1 || posizione > testo.size())
        return {};
    return testo[posizione - 1];
}

void metti(QString &testo, int posizione, QChar c)
{
    if (posizione >= 1 && posizione <= testo.size())
        testo[posizione - 1] = c;
}

// The text from position p on replaced by the empty form's characters from p on.
QString ripristinaDa(const QString &testo, const QString &vuota, int posizione)
{
    return testo.left(posizione - 1) + vuota.mid(posizione - 1);
}

bool eCifra(int codice)
{
    return codice >= '0' && codice <= '9';
}

using TestoNumerico::cifreMostrate;

} // namespace

void clsContrTastoDigit::setTipoCampo(int tipo)
{
    m_tipoCampo = tipo;
    if (tipo == Data)
        m_dataVuota = QStringLiteral("  /  /    ");
    else if (tipo == DataMeseAnno)
        m_dataVuota = QStringLiteral("  /    ");
}

bool clsContrTastoDigit::eMeseAnno() const
{
    return m_tipoCampo == DataMeseAnno;
}

bool clsContrTastoDigit::ControlloCampi()
{
    if (!m_box)
        return true;
    if (m_tipoEvento == FuocoPerso)
        m_motivoRifiuto.clear();
    if (m_tipoEvento == FuocoPreso || m_tipoEvento == FuocoPerso)
        m_punto.reset();
    if (m_tasto == Tasto::Invio || m_tasto == Tasto::Esc) {
        annulla();
        m_box->beep();
        return true;
    }

    if (eNumerica(m_tipoCampo)) {
        switch (m_tipoEvento) {
        case FuocoPreso: return numeroFuocoPreso();
        case TastoGiu: return numeroTastoGiu();
        case TastoPremuto: return numeroTastoPremuto();
        case FuocoPerso: return numeroFuocoPerso();
        }
    } else if (eData(m_tipoCampo)) {
        switch (m_tipoEvento) {
        case FuocoPreso: dataFuocoPreso(); break;
        case TastoGiu: dataTastoGiu(); break;
        case TastoPremuto: dataTastoPremuto(); break;
        case FuocoPerso: dataFuocoPerso(); break;
        }
    } else if (m_tipoCampo >= Alfabetici && m_tipoCampo <= CodiceFiscale) {
        if (m_tipoEvento == TastoPremuto)
            testoTastoPremuto();
        else if (m_tipoEvento == FuocoPerso)
            testoFuocoPerso();
    }
    // PartitaIVA and unknown kinds take every key and are never checked.
    return true;
}

// ---- numbers ------------------------------------------------------------------------

bool clsContrTastoDigit::numeroFuocoPreso()
{
    if (m_box->text().isEmpty())
        m_box->setText(QStringLiteral("0"));
    return true;
}

bool clsContrTastoDigit::numeroFuocoPerso()
{
    m_box->setText(FrmDigit(m_box->text()));
    return true;
}

bool clsContrTastoDigit::numeroTastoGiu()
{
    const QString testo = m_box->text();
    const int cursore = m_box->selStart();
    // Moving or deleting after a "." ends its reading, even where the caret comes back.
    if ((m_tasto >= 33 && m_tasto <= Tasto::Giu) || m_tasto == Tasto::Canc)
        m_punto.reset();
    switch (m_tasto) {
    case Tasto::Su:
    case Tasto::Giu:
        annulla();
        break;
    case Tasto::Sinistra:
        // The arrow then moves once more: the caret steps over grouping points.
        if (cursore > 0 && carattere(testo, cursore) == u'.')
            m_box->setSelStart(cursore - 1);
        break;
    case Tasto::Destra:
        if (carattere(testo, cursore + 2) == u'.')
            m_box->setSelStart(cursore + 1);
        break;
    case Tasto::Canc:
        numeroCanc();
        annulla();
        break;
    default:
        break;
    }
    return true;
}

void clsContrTastoDigit::numeroCanc()
{
    QString testo = m_box->text();
    if (m_box->selLength() == testo.size()) {
        m_box->setText(QStringLiteral("0"));
        m_box->setSelLength(0);
        return;
    }
    const int virgola = testo.indexOf(u',') + 1; // 0 when there is none
    const int c = m_box->selStart() + 1;
    const int lunghezza = testo.size();
    int d = std::min(c, lunghezza);

    if (virgola != 0 && virgola == c) {
        m_box->beep();
        return;
    }
    if (virgola != 0 && virgola < d) {
        // Among the decimals a deleted digit becomes a zero; nothing shifts.
        metti(testo, d, u'0');
        m_box->setText(FrmDigit(testo));
        m_box->setSelStart(d);
        return;
    }
    metti(testo, d, u' ');
    const bool menoSenzaCifra = testo.left(3) == QStringLiteral("- .");
    const QString nuovo = FrmDigit(testo);
    // f: how many characters vanished besides the deleted digit (grouping points), so that
    // the caret keeps its place relative to the digits after it.
    const int f = lunghezza - (menoSenzaCifra ? 1 : 0) - nuovo.size() - 1;
    d = d - 1;
    if (d >= f)
        d = d - f;
    m_box->setText(nuovo);
    m_box->setSelStart(d + (carattere(nuovo, d + 1) == u'.' ? 1 : 0));
}

bool clsContrTastoDigit::numeroTastoPremuto()
{
    // Anything done to the box since the point (an arrow, a click, Delete) ends its reading.
    const bool dopoIlPunto = m_punto && m_box->text() == m_punto->testo && m_box->selStart() == m_punto->cursore
                             && m_box->selLength() == 0;
    if (!dopoIlPunto || !eCifra(m_tasto))
        m_punto.reset();
    if (m_tasto == Tasto::CarBackspace) {
        numeroBackspace();
    } else if (m_tasto == Tasto::CarVirgola) {
        numeroVirgola();
    } else if (m_tasto == Tasto::CarPunto) {
        numeroPunto();
    } else if (m_tasto == Tasto::CarMeno) {
        return numeroMeno();
    } else if (eCifra(m_tasto)) {
        numeroCifra(QChar(m_tasto));
        if (m_punto)
            rileggiMigliaia(QChar(m_tasto));
    } else {
        m_box->beep();
    }
    annulla();
    return true;
}

// "7.5" must be 7,5 and "10.000" ten thousand: the point opens the decimals like the comma,
// and becomes a thousands point again if exactly three digits follow it. Fields with three
// or more decimals (rates) take it as the decimal point only; fields without decimals only
// as a thousands point, which the display puts in by itself.
void clsContrTastoDigit::numeroPunto()
{
    if (m_decimali == 0)
        return;
    numeroVirgola();
    if (m_decimali >= 3)
        return;
    const QString testo = m_box->text();
    const int virgola = int(testo.indexOf(u','));
    const QString intero = testo.left(virgola);
    const bool decimaliVuoti = virgola >= 0 && testo.mid(virgola + 1).count(u'0') == m_decimali;
    const auto cifre = cifreMostrate(intero);
    if (!decimaliVuoti || !cifre || TestoNumerico::testoEsatto(*cifre) == QStringLiteral("0"))
        return;
    m_punto = PuntoAperto{intero, QString(), testo, m_box->selStart()};
}

void clsContrTastoDigit::rileggiMigliaia(QChar cifra)
{
    m_punto->cifre += cifra;
    if (m_punto->cifre.size() < 3) {
        m_punto->testo = m_box->text();
        m_punto->cursore = m_box->selStart();
        return;
    }
    const QString nuovo = FrmDigit(m_punto->intero + m_punto->cifre);
    m_punto.reset();
    const int massimo = m_box->maxLength();
    if (massimo > 0 && nuovo.size() > massimo) {
        // No room for a thousand times the value: what the keys spell cannot be shown.
        m_box->beep();
        return;
    }
    m_box->setText(nuovo);
    m_box->setSelStart(int(nuovo.size()) - m_decimali - 1);
}

void clsContrTastoDigit::numeroBackspace()
{
    const int cursore = m_box->selStart();
    if (cursore < 1) {
        m_box->beep();
        return;
    }
    QString testo = m_box->text();
    int k = cursore;
    if (cursore == testo.size()) {
        metti(testo, k, u' ');
    } else {
        if (carattere(testo, k) == u',' || carattere(testo, k) == u'.')
            k = k - 1;
        metti(testo, k, u'0');
    }
    m_box->setText(FrmDigit(testo));
    m_box->setSelStart(k - 1);
}

void clsContrTastoDigit::numeroVirgola()
{
    if (m_decimali == 0) {
        m_box->beep();
        return;
    }
    // A text not in display form ("0", or a plain value given to a Numero field) gets its
    // decimals first, so that the caret always lands just after the comma.
    const QString forma = FrmDigit(m_box->text());
    if (m_box->text() != forma)
        m_box->setText(forma);
    m_box->setSelStart(m_box->text().size() - m_decimali);
}

bool clsContrTastoDigit::numeroMeno()
{
    if (m_tipoCampo == Percentuale) {
        m_box->beep();
        annulla();
        return true;
    }
    const QString testo = m_box->text();
    const auto valore = TestoNumerico::leggiNumero(testo);
    if (!valore)
        return false;
    const int massimo = m_box->maxLength();
    if (*valore > 0) {
        // The sign goes in front, in the room made for it; the caret keeps its place among
        // the digits, so that the next digit lands where it would have.
        const int cursore = m_box->selStart();
        if (massimo > 0)
            m_box->setMaxLength(massimo + 1);
        m_box->setText(u'-' + testo);
        m_box->setSelStart(cursore + 1);
        annulla();
        return true;
    }
    if (*valore < 0) {
        const int cursore = m_box->selStart();
        m_box->setText(testo.mid(1));
        m_box->setSelStart(std::max(cursore - 1, 0));
        if (massimo > 1)
            m_box->setMaxLength(massimo - 1);
    } else {
        m_box->beep();
    }
    annulla();
    return true;
}

void clsContrTastoDigit::numeroCifra(QChar cifra)
{
    const int massimo = m_box->maxLength(); // 0: no limit
    // A number not in display form (the bare "0" of an empty field, a plain value given to a
    // Numero field) gets it first: the rules below count on the comma and the decimals being
    // there, or a digit meant for the decimals would grow the integer part past its room.
    if (m_box->text() != m_box->selText()) {
        const QString forma = FrmDigit(m_box->text());
        if (forma != m_box->text()) {
            const int cursore = m_box->selStart();
            m_box->setText(forma);
            m_box->setSelStart(cursore);
        }
    }
    QString w;
    int q;
    if (m_box->text() == m_box->selText()) {
        w = QStringLiteral("0");
        q = 1;
    } else {
        w = m_box->text();
        q = m_box->selStart() + 1;
    }
    // A digit never lands on a grouping point: it overtypes the digit after it.
    if (carattere(w, q) == u'.')
        ++q;

    if (q <= w.size() && carattere(w, q) != u',') {
        if (carattere(w, q) == u'-') {
            m_box->beep();
            return;
        }
        metti(w, q, cifra);
        const bool puntoDopo = carattere(w, q + 1) == u'.';
        m_box->setText(m_decimali == 0 ? w : FrmDigit(w));
        m_box->setSelStart(q + (puntoDopo ? 1 : 0));
    } else if (q <= w.size()) {
        // Just before the comma: the integer part grows leftwards, as on a calculator.
        if (massimo > 0 && massimo - m_decimali - 1 < q) {
            m_box->beep();
            m_box->setSelStart(q - 1);
        } else {
            w.insert(q - 1, cifra);
            const QString nuovo = FrmDigit(w);
            m_box->setText(nuovo);
            m_box->setSelStart(nuovo.size() - m_decimali - 1);
        }
    } else if (massimo == 0 || massimo >= q) {
        // Past the last decimal the digit is rounded into the value.
        const QString nuovo = FrmDigit(w + cifra);
        m_box->setText(nuovo);
        const int virgola = nuovo.indexOf(u',');
        m_box->setSelStart(virgola >= 0 ? virgola : nuovo.size());
    }

    if (cifra == u'0' && m_box->text().startsWith(u'0')) {
        const int cursore = m_box->selStart();
        m_box->setText(FrmDigit(m_box->text()));
        m_box->setSelStart(cursore);
    }
}

QString clsContrTastoDigit::FrmDigit(const QString &testo) const
{
    const auto cifre = cifreMostrate(testo);
    return TestoNumerico::formatta(cifre.value_or(TestoNumerico::Cifre{}), m_decimali,
                                   m_tipoCampo != Numero);
}

double clsContrTastoDigit::ValF(const QString &testo) const
{
    const auto cifre = cifreMostrate(testo);
    return cifre ? TestoNumerico::comeDouble(*cifre) : 0.0;
}

// ---- dates --------------------------------------------------------------------------

void clsContrTastoDigit::dataFuocoPreso()
{
    if (m_box->text().isEmpty())
        m_box->setText(m_dataVuota);
}

void clsContrTastoDigit::dataFuocoPerso()
{
    const QString completa = TestoData::completaData(m_box->text(), eMeseAnno(), QDate::currentDate().year());
    if (completa != m_box->text())
        m_box->setText(completa);
    // What was typed stays, so that it can be corrected; the reason goes to the user.
    if (!ValidaData(m_box->text())) {
        m_motivoRifiuto = TestoData::motivoDataNonValida(m_box->text(), eMeseAnno());
        m_box->beep();
        m_box->focusBack();
    }
}

void clsContrTastoDigit::dataTastoGiu()
{
    switch (m_tasto) {
    case Tasto::Su:
    case Tasto::Giu:
        annulla();
        break;
    case Tasto::Sinistra:
        dataFreccia(-1);
        break;
    case Tasto::Destra:
        dataFreccia(+1);
        break;
    case Tasto::Canc:
        annulla();
        dataCanc();
        break;
    default:
        break;
    }
}

// The caret never rests just before a slash and never passes the first unfilled place.
void clsContrTastoDigit::dataFreccia(int direzione)
{
    const QString testo = m_box->text();
    int n = m_box->selStart() + direzione;
    if (n >= m_dataVuota.size() || n < 1)
        return;
    if (carattere(testo, n) == u' ') {
        int compilati = 0;
        while (compilati < testo.size()
               && (testo[compilati].isDigit() || testo[compilati] == u'/'))
            ++compilati;
        n = compilati;
    } else if (n < testo.size() && carattere(testo, n + 1) == u'/') {
        n += direzione;
    }
    m_box->setSelStart(n);
    annulla();
}

void clsContrTastoDigit::dataCanc()
{
    QString testo = m_box->text();
    if (m_box->selLength() == m_dataVuota.size()) {
        m_box->setText(m_dataVuota);
        return;
    }
    const int cursore = m_box->selStart();
    const int p = cursore + 1;
    if (p > m_dataVuota.size())
        return;
    if (m_box->selLength() > 0)
        testo = ripristinaDa(testo, m_dataVuota, p);
    else if (carattere(testo, p) != u'/') // slashes never move
        metti(testo, p, u'0');
    m_box->setText(testo);
    m_box->setSelStart(cursore);
}

void clsContrTastoDigit::dataTastoPremuto()
{
    if (m_tasto == Tasto::CarBackspace)
        dataBackspace();
    else if (eCifra(m_tasto))
        dataCifra(QChar(m_tasto));
    else if (m_tasto == '/')
        dataBarra();
    else
        m_box->beep();
    annulla();
}

// "/" after a one-digit day or month ("1/" or "15/3/"): the digit moves right behind a
// zero and the caret goes past the slash. After a whole part it does nothing: the caret is
// already past the slash.
void clsContrTastoDigit::dataBarra()
{
    QString testo = m_box->text();
    const int p = m_box->selStart() + 1;
    if (m_box->selLength() > 0 || carattere(testo, p - 1) == u'/' || p == 1)
        return;
    // Positions of the slashes in the empty form: a part is the two places before one.
    const int barra = int(m_dataVuota.indexOf(u'/', p - 1)) + 1;
    if (barra != p + 1 || !carattere(testo, p - 1).isDigit()) {
        m_box->beep();
        return;
    }
    metti(testo, p, carattere(testo, p - 1));
    metti(testo, p - 1, u'0');
    m_box->setText(testo);
    m_box->setSelStart(p + 1);
}

void clsContrTastoDigit::dataBackspace()
{
    const int cursore = m_box->selStart();
    if (cursore == 0)
        return;
    QString testo = m_box->text();
    int k = cursore;
    if (carattere(testo, k) == u'/')
        k = k - 1;
    if (m_box->selLength() == testo.size()) {
        m_box->setText(m_dataVuota);
        return;
    }
    metti(testo, k, u'0');
    m_box->setText(testo);
    m_box->setSelStart(k - 1);
}

void clsContrTastoDigit::dataCifra(QChar cifra)
{
    QString testo = m_box->text();
    const int p = std::min(m_box->selStart() + 1, int(m_dataVuota.size()));
    if (carattere(testo, p) == u'/') {
        m_box->beep();
        return;
    }
    if (m_box->selLength() > 0)
        testo = ripristinaDa(testo, m_dataVuota, p);
    metti(testo, p, cifra);
    m_box->setText(testo);
    m_box->setSelStart(p + (carattere(testo, p + 1) == u'/' ? 1 : 0));
}

bool clsContrTastoDigit::ValidaData(const QString &testo) const
{
    const bool meseAnno = eMeseAnno();
    const QString zeri = meseAnno ? QStringLiteral("00/0000") : QStringLiteral("00/00/0000");
    if (testo.isEmpty() || testo == m_dataVuota || testo == zeri)
        return true;
    // A month above 12 fails here too: day and month are never swapped.
    return TestoData::formaEsatta(testo.trimmed(), meseAnno);
}

// ---- text ---------------------------------------------------------------------------

void clsContrTastoDigit::testoTastoPremuto()
{
    if (m_tasto == Tasto::CarBackspace || m_tasto == Tasto::CarInvio)
        return;
    if (m_soloMaiuscole && m_tasto >= 'a' && m_tasto <= 'z')
        m_tasto -= 32;
    if (!CarattereAmmesso(m_tasto)) {
        m_box->beep();
        annulla();
    }
}

bool clsContrTastoDigit::CarattereAmmesso(int c) const
{
    const int tipo = m_tipoCampo;
    if (tipo == PartitaIVA || !(tipo >= Alfabetici && tipo <= CodiceFiscale))
        return true;
    bool accettato = false;
    if (c >= '0' && c <= '9')
        accettato = tipo == AlfaNumerici || tipo == NumeroConZeri || tipo == CodiceFiscale;
    else if (c >= 'A' && c <= 'Z')
        accettato = tipo == Alfabetici || tipo == AlfaNumerici || tipo == CodiceFiscale;
    else if ((c >= 'a' && c <= 'z') || c == ' ' || c == '\'' || c == '.')
        accettato = tipo == Alfabetici || tipo == AlfaNumerici;
    else if (c == '*' || c == ',' || c == '-' || c == '/' || c == 176)
        accettato = tipo == AlfaNumerici;
    return accettato;
}

void clsContrTastoDigit::testoFuocoPerso()
{
    const QString testo = m_box->text();
    if (!testo.isEmpty() && testo.size() != m_box->maxLength() && m_obbligatori) {
        m_box->beep();
        m_box->focusBack();
    } else if (m_tipoCampo == CodiceFiscale && !ValidaCodiceFiscale(testo)) {
        m_box->beep();
        m_box->focusBack();
    }
}

bool clsContrTastoDigit::ValidaCodiceFiscale(const QString &testo) const
{
    if (testo.isEmpty())
        return true;
    static const QString schema = QStringLiteral("AAAAAA99A99A999A");
    if (testo.size() != schema.size())
        return false;
    for (qsizetype i = 0; i < schema.size(); ++i) {
        const QChar c = testo[i];
        const bool ok = schema[i] == u'A' ? (c >= u'A' && c <= u'Z') : (c >= u'0' && c <= u'9');
        if (!ok)
            return false;
    }
    return true;
}
