// Random keys, clicks, focus changes and values on every mask. Whatever happens, a field
// must never crash or hang, never show a number that ValF reads differently, never hold
// more than its mask allows, never keep a character its mask refuses, and never be left
// holding an invalid date.

#include "fieldctl/Qel_TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <random>

using namespace QelTextBox;

namespace {

// Drives a real field in a real window with random actions and checks it after each one. Each row
// of the table of masks gets its own generator, window and field; a loop bounded by the clock then
// draws short sequences of keys, focus changes, values, clicks and selections. After each action
// difetto compares the text shown with rules worked out here, apart from the field's own code, and
// returns an empty string or a description of the trouble. The first trouble ends the whole test
// and prints the seed and the actions of the current sequence.
struct Configurazione
{
    const char *nome;
    Scelta maschera;
    // For the numeric masks this counts all digits, decimals included: 15 with 2 decimals leaves
    // 13 integer digits.
    int lunghezza;
    int decimali;
    bool obbligatori;
    QString ammessi; // characters a text field may ever hold
};

// Capitals come first because lettere.left(26) below takes just them for the fiscal code. Both
// strings must stay above configurazioni, which copies them while it is being built: globals of
// one source file are initialised from top to bottom.
const QString lettere = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
const QString cifre = QStringLiteral("0123456789");

// An empty last member switches off the check on single characters, so a text mask without it is
// tested only for length. The position of a row feeds its seed: inserting or moving rows changes
// the draws of the rows after it.
const Configurazione configurazioni[] = {
    {"Valuta 15/2", Valuta, 15, 2, false, {}},
    {"Valuta 7/0", Valuta, 7, 0, false, {}},
    {"Valuta 5/1", Valuta, 5, 1, false, {}},
    {"Valuta 8/4", Valuta, 8, 4, false, {}},
    {"Numero 5/2", Numero, 5, 2, false, {}},
    {"Numero 9/0", Numero, 9, 0, false, {}},
    {"Percentuale 5/2", Percentuale, 5, 2, false, {}},
    {"Percentuale 7/3", Percentuale, 7, 3, false, {}},
    {"Data", Data, 10, 0, false, {}},
    {"DataMeseAnno", DataMeseAnno, 7, 0, false, {}},
    {"Alfabetici", Alfabetici, 10, 0, false, lettere + QStringLiteral(" '.")},
    {"AlfaNumerici", AlfaNumerici, 10, 0, true, lettere + cifre + QString::fromUtf8(" '.*,-/°")},
    {"NumeroConZeri", NumeroConZeri, 5, 0, true, cifre},
    {"CodiceFiscale", CodiceFiscale, 16, 0, true, lettere.left(26) + cifre},
    {"PartitaIVA", PartitaIVA, 11, 0, false, {}},
};

struct Tasto
{
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    QString testo; // empty: what QTest makes of the key
};

// The list is drawn from uniformly, so a key's weight is its number of entries: plain digits are
// 10 of 45. Adding or moving an entry changes what a given seed types.
std::vector<Tasto> tastiera()
{
    std::vector<Tasto> tasti;
    for (int i = 0; i < 10; ++i)
        tasti.push_back({Qt::Key(Qt::Key_0 + i), Qt::NoModifier, {}});
    const Qt::Key semplici[] = {Qt::Key_Comma, Qt::Key_Period, Qt::Key_Minus, Qt::Key_Space,
                                Qt::Key_Apostrophe, Qt::Key_Slash, Qt::Key_Asterisk, Qt::Key_Backspace,
                                Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                                Qt::Key_Up, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Insert};
    for (Qt::Key k : semplici)
        tasti.push_back({k, Qt::NoModifier, {}});
    tasti.push_back({Qt::Key_A, Qt::NoModifier, QStringLiteral("a")});
    tasti.push_back({Qt::Key_R, Qt::ShiftModifier, QStringLiteral("R")});
    tasti.push_back({Qt::Key_Z, Qt::NoModifier, QStringLiteral("z")});
    tasti.push_back({Qt::Key_degree, Qt::NoModifier, QString::fromUtf8("°")});
    tasti.push_back({Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é")});
    tasti.push_back({Qt::Key_Left, Qt::ShiftModifier, {}});
    tasti.push_back({Qt::Key_Right, Qt::ShiftModifier, {}});
    tasti.push_back({Qt::Key_Home, Qt::ShiftModifier, {}});
    tasti.push_back({Qt::Key_A, Qt::ControlModifier, {}});
    tasti.push_back({Qt::Key_V, Qt::ControlModifier, {}});
    tasti.push_back({Qt::Key_X, Qt::ControlModifier, {}});
    tasti.push_back({Qt::Key_Z, Qt::ControlModifier, {}});
    tasti.push_back({Qt::Key_Insert, Qt::ShiftModifier, {}});
    tasti.push_back({Qt::Key_Delete, Qt::ShiftModifier, {}});
    tasti.push_back({Qt::Key_Backspace, Qt::ControlModifier, {}});
    tasti.push_back({Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(".")});
    tasti.push_back({Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7")});
    return tasti;
}

class Generatore
{
public:
    // The engine yields the same numbers everywhere, but the distribution in tra is left to the
    // standard library, so a seed repeats a run only with the same library.
    explicit Generatore(unsigned seme) : m_rng(seme) {}

    // Both ends are included. The minimum must not exceed the maximum, so uno needs a vector with
    // at least one element and stringa a non-empty alphabet unless the length is 0.
    int tra(int minimo, int massimo) { return std::uniform_int_distribution<int>(minimo, massimo)(m_rng); }
    bool caso(int percento) { return tra(1, 100) <= percento; }
    template <typename T> const T &uno(const std::vector<T> &v) { return v[std::size_t(tra(0, int(v.size()) - 1))]; }

    QString stringa(const QString &alfabeto, int lunghezza)
    {
        QString s;
        for (int i = 0; i < lunghezza; ++i)
            s += alfabeto[tra(0, int(alfabeto.size()) - 1)];
        return s;
    }

    // A value as a caller would give it: mostly fitting the field, sometimes not readable.
    QString valore(const Configurazione &c)
    {
        switch (c.maschera) {
        case Data:
        case DataMeseAnno: {
            // These mix impossible dates, a year before 1900, other ways of writing a date and
            // plain rubbish. Both date masks get them, so each also receives the other's format.
            const std::vector<QString> date = {"31/02/2003", "", "abc", "00/00/0000", "2003-03-05", "29/02/2004",
                                               "05/2003", "13/2003", "01/01/1899"};
            if (caso(40))
                return uno(date);
            // Days stop at 28 so that the date exists in every month: 5, 3 and 2003 give
            // "05/03/2003".
            return QStringLiteral("%1/%2/%3").arg(tra(1, 28), 2, 10, QChar(u'0')).arg(tra(1, 12), 2, 10, QChar(u'0')).arg(tra(1900, 2099));
        }
        case Valuta:
        case Numero:
        case Percentuale: {
            // uno returns a reference into the temporary vector. That is fine here because the
            // QString is copied into the return value before the vector goes away.
            if (caso(10))
                return uno(std::vector<QString>{"", "abc", "-", "1-2"});
            // A percentage is given as a fraction: two integer digits fewer.
            const int riduzione = c.maschera == Percentuale ? 2 : 0;
            // Digits must stay within the field's length: a longer amount is kept whole by the
            // field, and capienza would then report it. For Percentuale 5/2 this allows 1 integer
            // digit and 4 decimals, so "9,8765" is shown as "987,65".
            const int interi = tra(0, std::max(c.lunghezza - c.decimali - riduzione, 1));
            // At least one integer digit is written even when 0 was drawn, so the text never
            // starts with the comma.
            QString v = stringa(cifre, std::max(interi, 1));
            const int decimali = tra(0, c.decimali + riduzione);
            if (decimali > 0)
                v += u',' + stringa(cifre, decimali);
            if (c.maschera != Percentuale && caso(30))
                v.prepend(u'-');
            return v;
        }
        default:
            // PartitaIVA lands here with no list of characters, and stringa cannot draw from an
            // empty alphabet, hence the letters and digits.
            if (c.ammessi.isEmpty())
                return stringa(lettere + cifre, tra(0, c.lunghezza));
            return stringa(c.ammessi, tra(0, c.lunghezza));
        }
    }

private:
    std::mt19937 m_rng;
};

// The number in a text written as the field writes numbers, or nothing.
std::optional<double> numeroBenFormato(const QString &testo, bool raggruppato)
{
    static const QRegularExpression conGruppi(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$"));
    static const QRegularExpression semplice(QStringLiteral("^-?\\d+(,\\d+)?$"));
    // The plain form passes for every mask, the grouped one only where grouping is used: "1.234"
    // is refused for Numero. Both need a digit, so an empty text or a lone minus counts as a
    // defect.
    if (!semplice.match(testo).hasMatch() && !(raggruppato && conGruppi.match(testo).hasMatch()))
        return std::nullopt;
    QString c = testo;
    // Dots go first, while they can only be group separators. Swapping the two steps would delete
    // the decimal point just written: "-1.234,56" must become "-1234.56".
    c.remove(u'.');
    c.replace(u',', u'.');
    return c.toDouble();
}

// What a mask allows at most, counted independently of the field's own arithmetic.
int capienza(const Configurazione &c, bool negativo)
{
    if (c.maschera == Data)
        return 10;
    if (c.maschera == DataMeseAnno)
        return 7;
    // This relies on the order of the Scelta values: the numeric masks must come before Alfabetici
    // and the text masks from it onwards.
    if (c.maschera >= Alfabetici)
        return c.lunghezza;
    const int interi = c.lunghezza - c.decimali;
    const bool raggruppato = c.maschera != Numero;
    // Valuta 15/2 has 13 integer digits, so 15 + 4 dots + 1 comma = 20, and 21 with a minus.
    // Numero 5/2 has no dots: 5 + 1 = 6.
    return c.lunghezza + (raggruppato ? (interi - 1) / 3 : 0) + (c.decimali > 0 ? 1 : 0) + (negativo ? 1 : 0);
}

// Blank and all-zero dates count as empty and are accepted. Otherwise the date must exist and its
// year lie between 1900 and 2099.
bool dataAccettabile(const QString &testo, Scelta maschera)
{
    if (maschera == Data) {
        if (testo == u"  /  /    " || testo == u"00/00/0000")
            return true;
        const QDate d = QDate::fromString(testo, QStringLiteral("dd/MM/yyyy"));
        return d.isValid() && d.year() >= 1900 && d.year() <= 2099;
    }
    if (testo == u"  /    " || testo == u"00/0000")
        return true;
    // A first day is added so that QDate can judge the month: "13/2003" becomes "01/13/2003",
    // which is no date.
    const QDate d = QDate::fromString(QStringLiteral("01/") + testo, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() && d.year() >= 1900 && d.year() <= 2099;
}

// Empty when the field is sound; otherwise what is wrong.
QString difetto(const Configurazione &c, Qel_TextBox &campo, bool fuoriDalCampo)
{
    const QString testo = campo.txtCampo()->text();
    if (testo.size() > campo.txtCampo()->maxLength())
        return QStringLiteral("longer than the box: \"%1\"").arg(testo);
    if (testo.size() > capienza(c, testo.startsWith(u'-')))
        return QStringLiteral("longer than the mask allows: \"%1\"").arg(testo);

    if (eNumerica(c.maschera)) {
        const auto numero = numeroBenFormato(testo, c.maschera != Numero);
        if (!numero)
            return QStringLiteral("not a number as the field writes them: \"%1\"").arg(testo);
        const double letto = QString(campo.Testo()).replace(u',', u'.').toDouble();
        // A percentage is shown multiplied by 100 but read as a fraction: "12,50" on screen must
        // read "0,125".
        const double atteso = c.maschera == Percentuale ? *numero / 100 : *numero;
        // The tolerance is 1e-9 for values up to 1 and proportional above, because dividing by 100
        // in binary is not exact.
        if (std::abs(letto - atteso) > 1e-9 * std::max(1.0, std::abs(atteso)))
            return QStringLiteral("Testo reads %1 for \"%2\"").arg(campo.Testo(), testo);
    } else if (eData(c.maschera)) {
        const int lunghezza = c.maschera == Data ? 10 : 7;
        // The size is tested first because it guards the indexing after it. A month and year has
        // only the slash at position 2.
        const bool barre = testo.size() == lunghezza && testo[2] == u'/' && (c.maschera == DataMeseAnno || testo[5] == u'/');
        if (!barre)
            return QStringLiteral("slashes moved: \"%1\"").arg(testo);
        // While the user is still inside the field a half-typed date is legitimate, so the date
        // itself is judged only once the focus is elsewhere.
        if (fuoriDalCampo && !dataAccettabile(testo, c.maschera))
            return QStringLiteral("left holding an invalid date: \"%1\"").arg(testo);
    } else if (!c.ammessi.isEmpty()) {
        for (QChar ch : testo)
            if (!c.ammessi.contains(ch))
                return QStringLiteral("refused character kept: \"%1\"").arg(testo);
        if (c.maschera == CodiceFiscale && testo != testo.toUpper())
            return QStringLiteral("small letters in a fiscal code: \"%1\"").arg(testo);
    }
    return {};
}

// An unset variable, or one that is not an integer, falls back to a fixed seed, so ordinary runs
// start from the same draws.
unsigned semeIniziale()
{
    bool ok = false;
    const unsigned seme = qEnvironmentVariableIntValue("QELTEXTBOX_SEME", &ok);
    return ok ? seme : 20240601u;
}

void sistema()
{
    // Twice: a field taking the focus back does so from a zero timer.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(Casuale, NessunaSequenzaRompeUnCampo)
{
    const unsigned seme = semeIniziale();
    RecordProperty("seme", int(seme));
    const std::vector<Tasto> tasti = tastiera();
    const QStringList appunti = {"abc", "-12,5", "31/02/2003", "1.234", "rssmra80a01h501u", ""};
    // With 15 masks this makes just under four seconds. The clock is read only between sequences,
    // so a sequence is never cut short, and a slower machine simply runs fewer of them.
    constexpr qint64 millisecondiPerMaschera = 250;
    long azioniTotali = 0;
    long sequenzeTotali = 0;

    // Numbers the masks for their seeds. The product may wrap, which is well defined for unsigned:
    // with 32 bits the default seed gives 3060731816 for the first mask and 3060731817 for the
    // second.
    unsigned numero = 0;
    for (const Configurazione &c : configurazioni) {
        SCOPED_TRACE(c.nome);
        // One stream per mask: how far the clock lets one mask go never shifts the others.
        Generatore g(seme * 1000u + numero++);
        QWidget finestra;
        auto *colonna = new QVBoxLayout(&finestra);
        auto *campo = new Qel_TextBox;
        // The mask goes first because it limits the decimals, and the length last because it is
        // what brings the decimals to the box. The mandatory flag follows the mask, since
        // CodiceFiscale switches it on by itself.
        campo->setMascheraInput(c.maschera);
        campo->setMaxDecimale(c.decimali);
        campo->setMaxLunghezza(c.lunghezza);
        campo->setTuttiObbligatori(c.obbligatori);
        // Gives the focus somewhere to go. The layout hands both widgets to finestra, which
        // deletes them at the end of the iteration.
        auto *vicino = new QLineEdit;
        colonna->addWidget(campo);
        colonna->addWidget(vicino);
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        // Without an active window hasFocus stays false and the keys would not reach the field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));

        QElapsedTimer orologio;
        orologio.start();
        while (orologio.elapsed() < millisecondiPerMaschera) {
            ++sequenzeTotali;
            // The diary restarts with each sequence but the field does not: it keeps the text,
            // caret and focus the previous sequence left.
            QStringList diario;
            const int azioni = g.tra(1, 16);
            for (int a = 0; a < azioni; ++a, ++azioniTotali) {
                bool fuori = false;
                // Out of 100: 62 keys, 13 departures, 12 values, 8 clicks and 5 calls to
                // SetFocusSeleziona.
                const int scelta = g.tra(1, 100);
                if (scelta <= 62) {
                    if (!campo->txtCampo()->hasFocus()) {
                        campo->setFocus(Qt::TabFocusReason);
                        sistema();
                    }
                    const Tasto &t = g.uno(tasti);
                    // Loads the clipboard before a key that may paste, so that pastes bring in
                    // text no single key could type.
                    if (t.tasto == Qt::Key_V || t.tasto == Qt::Key_Insert)
                        QApplication::clipboard()->setText(appunti[g.tra(0, int(appunti.size()) - 1)]);
                    // Key and modifiers are written in hexadecimal: "key 1000003/4000000" is Ctrl
                    // with Backspace.
                    diario << QStringLiteral("key %1/%2").arg(t.tasto, 0, 16).arg(int(t.modificatori), 0, 16);
                    QWidget *destinazione = QApplication::focusWidget();
                    if (t.testo.isEmpty())
                        QTest::keyClick(destinazione, t.tasto, t.modificatori);
                    else
                        QTest::sendKeyEvent(QTest::Click, destinazione, t.tasto, t.testo, t.modificatori);
                    sistema();
                    // Read after the events have run: a key may have moved the focus, and a field
                    // that took it back is not considered left.
                    fuori = !campo->txtCampo()->hasFocus();
                } else if (scelta <= 75) {
                    diario << QStringLiteral("leave");
                    vicino->setFocus(g.caso(50) ? Qt::TabFocusReason : Qt::MouseFocusReason);
                    sistema();
                    fuori = !campo->txtCampo()->hasFocus();
                } else if (scelta <= 87) {
                    const QString v = g.valore(c);
                    diario << QStringLiteral("Testo \"%1\"").arg(v);
                    campo->setTesto(v);
                    fuori = !campo->txtCampo()->hasFocus();
                } else if (scelta <= 95) {
                    const int x = g.tra(0, campo->txtCampo()->width() - 1);
                    diario << QStringLiteral("click at %1").arg(x);
                    QTest::mouseClick(campo->txtCampo(), Qt::LeftButton, {}, QPoint(x, campo->txtCampo()->height() / 2));
                    sistema();
                } else {
                    diario << QStringLiteral("SetFocusSeleziona");
                    campo->SetFocusSeleziona();
                    sistema();
                }
                const QString errore = difetto(c, *campo, fuori);
                if (!errore.isEmpty()) {
                    ADD_FAILURE() << qPrintable(errore) << "\n seed " << seme << ", after: "
                                  << qPrintable(diario.join(QStringLiteral("; ")));
                    // ADD_FAILURE does not stop the test by itself. Going on would report the same
                    // broken text again after each action.
                    return;
                }
            }
        }
    }
    std::printf("[ random ] seed %u: %ld sequences, %ld actions\n", seme, sequenzeTotali, azioniTotali);
    EXPECT_GT(azioniTotali, 0);
}
