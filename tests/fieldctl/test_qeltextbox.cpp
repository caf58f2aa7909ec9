// Qel_TextBox settings, their limits and side effects, and the value Testo.

#include "fieldctl/Qel_TextBox.h"

#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QLocale>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace QelTextBox;

namespace {

// Exercises the widget through its public settings and values, and looks at the inner line edit to
// see what the user would see. Most tests build a fresh field, configure it through imposta and
// then compare three things: whether a value was accepted, the text shown and the value read back.
// The text shown and the value read differ by design, in grouping, padding zeros and the factor
// 100 of percentages. Other tests cover the limits of the settings, the side effects one setting
// has on another, and the signals and properties that Qt's own tools rely on.
struct Impostazioni
{
    Scelta maschera;
    int lunghezza;
    int decimali = 0;
    bool maiuscole = false;
};

// Set as a form or a window does: mask, decimals, then length.
void imposta(Qel_TextBox &campo, const Impostazioni &i)
{
    campo.setMascheraInput(i.maschera);
    campo.setMaxDecimale(i.decimali);
    // Length comes after mask and decimals because setting it empties the field and sizes the box
    // from the other two.
    campo.setMaxLunghezza(i.lunghezza);
    campo.setSoloMaiuscole(i.maiuscole);
}

} // namespace

TEST(Qel_TextBox, UnCampoNuovo)
{
    Qel_TextBox campo;
    EXPECT_EQ(campo.MascheraInput(), Valuta);
    EXPECT_EQ(campo.MaxLunghezza(), 1);
    EXPECT_EQ(campo.MaxDecimale(), 0);
    EXPECT_FALSE(campo.SoloMaiuscole());
    EXPECT_FALSE(campo.TuttiObbligatori());
    EXPECT_FALSE(campo.Bloccato());
    EXPECT_TRUE(campo.Abilitato());
    EXPECT_EQ(campo.Testo(), "0");
    EXPECT_EQ(campo.txtCampo()->text(), "0");
    // The mask drops the vertical bits of the alignment, so only left or right is compared.
    EXPECT_EQ(campo.txtCampo()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(Qel_TextBox, LimitiDiMaxLunghezza)
{
    struct Riga
    {
        Scelta maschera;
        int data;
        int atteso;
    };
    // Text is capped at 255 and numbers at 20, and a negative length becomes 0. Masks of fixed
    // size ignore the request: CodiceFiscale asked for 5 still gives 16.
    const Riga righe[] = {
        {AlfaNumerici, 300, 255}, {Alfabetici, 30, 30}, {Valuta, 30, 20}, {Numero, 21, 20},
        {Percentuale, 25, 20},    {CodiceFiscale, 5, 16}, {Data, 3, 10}, {DataMeseAnno, 99, 7},
        {PartitaIVA, 11, 11},     {Valuta, -4, 0},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.maschera);
        Qel_TextBox campo;
        campo.setMascheraInput(riga.maschera);
        campo.setMaxLunghezza(riga.data);
        EXPECT_EQ(campo.MaxLunghezza(), riga.atteso);
    }
}

TEST(Qel_TextBox, LimitiDiMaxDecimale)
{
    struct Riga
    {
        Scelta maschera;
        int dati;
        int atteso;
    };
    // Numeric masks stop at 9 decimals; the others are forced to 0.
    const Riga righe[] = {
        {Valuta, 12, 9}, {Numero, 3, 3}, {Percentuale, 2, 2}, {Data, 2, 0},
        {Alfabetici, 2, 0}, {DataMeseAnno, 2, 0}, {PartitaIVA, 4, 0},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.maschera);
        Qel_TextBox campo;
        // The mask has to be in place first, as the limit on decimals depends on it.
        campo.setMascheraInput(riga.maschera);
        campo.setMaxDecimale(riga.dati);
        EXPECT_EQ(campo.MaxDecimale(), riga.atteso);
    }
}

TEST(Qel_TextBox, CaratteriNellaCasella)
{
    struct Riga
    {
        Impostazioni impostazioni;
        int atteso;
        Qt::Alignment allineamento;
    };
    // The box holds the digits plus their separators, with no room for a minus. Valuta 15/2 has 13
    // integer digits, so 15 + 4 dots + 1 comma = 20; Percentuale 6/2 has 4, so 6 + 1 + 1 = 8.
    // Numero has no dots.
    const Riga righe[] = {
        {{Valuta, 15, 2}, 20, Qt::AlignRight},       // 1.234.567.890.123,45
        {{Valuta, 7, 4}, 8, Qt::AlignRight},         // 123,4567
        {{Valuta, 5, 1}, 7, Qt::AlignRight},         // 1.234,5
        {{Valuta, 5, 0}, 6, Qt::AlignRight},         // 12.345
        {{Numero, 5, 2}, 6, Qt::AlignRight},         // 123,45
        {{Percentuale, 6, 2}, 8, Qt::AlignRight},    // 1.234,56
        {{Data, 10}, 10, Qt::AlignLeft},
        {{DataMeseAnno, 7}, 7, Qt::AlignLeft},
        {{Alfabetici, 12}, 12, Qt::AlignLeft},
        {{CodiceFiscale, 16}, 16, Qt::AlignLeft},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.impostazioni.maschera);
        Qel_TextBox campo;
        imposta(campo, riga.impostazioni);
        EXPECT_EQ(campo.txtCampo()->maxLength(), riga.atteso);
        EXPECT_EQ(campo.txtCampo()->alignment() & Qt::AlignHorizontal_Mask, riga.allineamento);
    }
}

TEST(Qel_TextBox, Testo)
{
    struct Riga
    {
        const char *nome;
        Impostazioni impostazioni;
        QString dato;
        QString mostrato;
        QString letto;
    };
    // Testo gives back the plain number: "1.234,50" reads "1234,5", without grouping or trailing
    // zeros. A percentage goes in and comes out as a fraction, so "0,125" is shown as "12,50".
    // Numero is neither grouped nor padded. The rows marked exact have more digits than a
    // calculation in double could be trusted to keep, or would expose its rounding.
    const Riga righe[] = {
        {"amount", {Valuta, 15, 2}, "1234,5", "1.234,50", "1234,5"},
        {"amount given grouped", {Valuta, 15, 2}, "1.234,5", "1.234,50", "1234,5"},
        {"negative amount", {Valuta, 15, 2}, "-1234", "-1.234,00", "-1234"},
        {"empty amount", {Valuta, 15, 2}, "", "0,00", "0"},
        {"amount in lire", {Valuta, 15, 0}, "1936,27", "1.936", "1936"},
        {"rate", {Valuta, 8, 4}, "2,5", "2,5000", "2,5"},
        {"percentage", {Percentuale, 5, 2}, "0,125", "12,50", "0,125"},
        {"percentage of 7", {Percentuale, 5, 2}, "0,07", "7,00", "0,07"},
        {"number stays plain", {Numero, 5, 2}, "12,5", "12,5", "12,5"},
        {"empty date", {Data, 10}, "", "  /  /    ", "  /  /    "},
        {"zero date is empty", {Data, 10}, "00/00/0000", "  /  /    ", "  /  /    "},
        {"two-digit year", {Data, 10}, "1/2/24", "01/02/2024", "01/02/2024"},
        {"amount of 20 digits, exact", {Valuta, 20, 2}, "123456789012345678,91", "123.456.789.012.345.678,91",
         "123456789012345678,91"},
        {"percentage of many digits, exact", {Percentuale, 12, 6}, "0,12345678", "12,345678", "0,12345678"},
        {"fiscal code in small letters", {CodiceFiscale, 16}, "rssmra80a01h501u", "RSSMRA80A01H501U", "RSSMRA80A01H501U"},
        {"date", {Data, 10}, "05/03/2003", "05/03/2003", "05/03/2003"},
        {"date without zeros", {Data, 10}, "5/3/2003", "05/03/2003", "05/03/2003"},
        {"ISO date", {Data, 10}, "2003-03-05", "05/03/2003", "05/03/2003"},
        {"month and year", {DataMeseAnno, 7}, "05/2003", "05/2003", "05/2003"},
        {"month and year from a date", {DataMeseAnno, 7}, "01/05/2003", "05/2003", "05/2003"},
        {"capitals", {Alfabetici, 10, 0, true}, "abc", "ABC", "ABC"},
        {"as given", {Alfabetici, 10}, "abc", "abc", "abc"},
        {"postal code keeps zeros", {NumeroConZeri, 5}, "00100", "00100", "00100"},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.nome);
        Qel_TextBox campo;
        imposta(campo, riga.impostazioni);
        EXPECT_TRUE(campo.setTesto(riga.dato));
        EXPECT_EQ(campo.txtCampo()->text(), riga.mostrato);
        EXPECT_EQ(campo.Testo(), riga.letto);
    }
}

TEST(Qel_TextBox, UnValoreNonNumericoEUnErroreELasciaIlCampo)
{
    struct Riga
    {
        Scelta maschera;
        QString dato;
    };
    // An empty text is an error for a percentage, whereas an empty amount is accepted and becomes
    // zero.
    const Riga righe[] = {{Percentuale, ""}, {Percentuale, "abc"}, {Numero, "abc"}, {Numero, "1-2"}};
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.dato.toStdString());
        Qel_TextBox campo;
        imposta(campo, {riga.maschera, 5, 2});
        // Puts a known value in first, so that a refused value which still cleared or changed the
        // field would show up.
        ASSERT_TRUE(campo.setTesto("0,5"));
        const QString prima = campo.txtCampo()->text();
        EXPECT_FALSE(campo.setTesto(riga.dato));
        EXPECT_EQ(campo.txtCampo()->text(), prima);
    }
}

TEST(Qel_TextBox, UnValoreCheIlCampoNonPuoTenereERifiutatoELasciaIlCampo)
{
    struct Riga
    {
        const char *nome;
        Impostazioni impostazioni;
        QString prima;
        QString dato;
    };
    // Each row pairs a value the mask accepts with one it must refuse. The two fiscal codes fail
    // differently: the first has 15 characters, the second has 16 but ends in a digit.
    const Riga righe[] = {
        {"amount that is not a number", {Valuta, 15, 2}, "12", "abc"},
        {"date that does not exist", {Data, 10}, "05/03/2003", "31/02/2003"},
        {"date out of range", {Data, 10}, "05/03/2003", "05/03/1850"},
        {"month that does not exist", {DataMeseAnno, 7}, "05/2003", "13/2003"},
        {"digit in letters", {Alfabetici, 10}, "abc", "abc1"},
        {"letter in a postal code", {NumeroConZeri, 5}, "00100", "0010a"},
        {"longer than the field", {Alfabetici, 3}, "abc", "abcd"},
        {"fiscal code too short", {CodiceFiscale, 16}, "RSSMRA80A01H501U", "RSSMRA80A01H501"},
        {"fiscal code out of form", {CodiceFiscale, 16}, "RSSMRA80A01H501U", "RSSMRA80A01H5011"},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.nome);
        Qel_TextBox campo;
        imposta(campo, riga.impostazioni);
        ASSERT_TRUE(campo.setTesto(riga.prima));
        // The comparison uses the text shown, not riga.prima, because the two can differ: "12" is
        // shown as "12,00".
        const QString prima = campo.txtCampo()->text();
        EXPECT_FALSE(campo.setTesto(riga.dato));
        EXPECT_EQ(campo.txtCampo()->text(), prima);
    }
}

TEST(Qel_TextBox, ValoriTipizzati)
{
    Qel_TextBox importo;
    imposta(importo, {Valuta, 15, 2});
    // An amount that still shows zero counts as empty.
    EXPECT_TRUE(importo.isEmpty());
    EXPECT_TRUE(importo.setValore(1234.5));
    EXPECT_EQ(importo.txtCampo()->text(), "1.234,50");
    EXPECT_DOUBLE_EQ(importo.valore(), 1234.5);
    EXPECT_FALSE(importo.isEmpty());
    EXPECT_TRUE(importo.isValid());
    // A typed setter that does not suit the mask is refused, and data() on an amount gives an
    // invalid QDate.
    EXPECT_FALSE(importo.setData(QDate(2020, 1, 1)));
    EXPECT_FALSE(importo.data().isValid());

    Qel_TextBox percentuale;
    imposta(percentuale, {Percentuale, 5, 2});
    // The number is a fraction here too: 0.075 is shown as "7,50".
    EXPECT_TRUE(percentuale.setValore(0.075));
    EXPECT_EQ(percentuale.txtCampo()->text(), "7,50");
    EXPECT_DOUBLE_EQ(percentuale.valore(), 0.075);

    Qel_TextBox data;
    imposta(data, {Data, 10});
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(data.isValid());
    EXPECT_TRUE(data.setData(QDate(2024, 2, 29)));
    EXPECT_EQ(data.Testo(), "29/02/2024");
    EXPECT_EQ(data.data(), QDate(2024, 2, 29));
    EXPECT_FALSE(data.setValore(3));
    EXPECT_EQ(data.Testo(), "29/02/2024");
    // An invalid QDate is not refused: it is the way to empty a date field.
    EXPECT_TRUE(data.setData(QDate()));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_FALSE(data.data().isValid());

    Qel_TextBox codice;
    imposta(codice, {CodiceFiscale, 16});
    // Writes straight into the inner box, because setTesto refuses a fiscal code that is too short
    // and could not leave the field in this half-filled state.
    codice.txtCampo()->setText("RSSMRA80");
    EXPECT_FALSE(codice.isValid());
    EXPECT_TRUE(codice.setTesto("RSSMRA80A01H501U"));
    EXPECT_TRUE(codice.isValid());
}

TEST(Qel_TextBox, ValueChangedEUserPerQDataWidgetMapper)
{
    // addMapping below names no property, so the mapper uses the one marked USER. It has to be
    // Testo for the mapping to carry the value.
    const QMetaProperty utente = Qel_TextBox::staticMetaObject.userProperty();
    ASSERT_TRUE(utente.isValid());
    EXPECT_STREQ(utente.name(), "Testo");
    EXPECT_TRUE(utente.hasNotifySignal());

    QStandardItemModel modello(1, 1);
    modello.setData(modello.index(0, 0), QStringLiteral("2500,5"));
    Qel_TextBox campo;
    imposta(campo, {Valuta, 15, 2});
    QSignalSpy cambi(&campo, &Qel_TextBox::valueChanged);
    QDataWidgetMapper mappa;
    mappa.setModel(&modello);
    // Nothing is written to the model until submit is called, so the test decides when the value
    // travels back.
    mappa.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    mappa.addMapping(&campo, 0);
    mappa.toFirst();
    EXPECT_EQ(campo.txtCampo()->text(), "2.500,50");
    // Stops the test here if no signal came, since last() on an empty list is not allowed. The
    // exact number of signals is not part of the contract.
    ASSERT_GE(cambi.count(), 1);
    EXPECT_EQ(cambi.last().at(0).toString(), "2500,5");

    campo.setTesto("99");
    EXPECT_EQ(cambi.last().at(0).toString(), "99");
    ASSERT_TRUE(mappa.submit());
    EXPECT_EQ(modello.data(modello.index(0, 0)).toString(), "99");
    // The same value again is no change.
    const int prima = cambi.count();
    // Both "99" and "99,00" are shown as "99,00" and read as "99", so no signal may follow.
    campo.setTesto("99,00");
    EXPECT_EQ(cambi.count(), prima);
}

TEST(Qel_TextBox, UnNegativoAllungaLaCasellaEUnPositivoLaRiporta)
{
    Qel_TextBox campo;
    imposta(campo, {Valuta, 15, 2});
    ASSERT_EQ(campo.txtCampo()->maxLength(), 20);
    campo.setTesto("-1");
    EXPECT_EQ(campo.txtCampo()->maxLength(), 21);
    // The extra place for the minus is added once, not again for each negative value: the box
    // stays at 21.
    campo.setTesto("-2");
    EXPECT_EQ(campo.txtCampo()->maxLength(), 21);
    campo.setTesto("3");
    EXPECT_EQ(campo.txtCampo()->maxLength(), 20);
}

TEST(Qel_TextBox, UnValoreTroppoLungoNonVieneTagliato)
{
    Qel_TextBox campo;
    imposta(campo, {Valuta, 5, 0});
    // Five digits would need a box of 6 characters, and QLineEdit cuts text beyond its maximum
    // length. All 11 characters survive only if the box grows with the value.
    campo.setTesto("123456789");
    EXPECT_EQ(campo.txtCampo()->text(), "123.456.789");
    EXPECT_EQ(campo.Testo(), "123456789");
}

TEST(Qel_TextBox, MaxLunghezzaSvuotaEApplicaLaMaschera)
{
    Qel_TextBox campo;
    imposta(campo, {Valuta, 10, 2});
    campo.setTesto("12");
    campo.setMaxLunghezza(12);
    // Changing the length discards the 12 and leaves a bare "0", without the two decimals.
    EXPECT_EQ(campo.txtCampo()->text(), "0");
    // Decimals reach the box only with the next length or value.
    campo.setMaxDecimale(0);
    // Still sized for 2 decimals: 10 integer digits take 3 dots, plus the comma. After the next
    // length there are 12 integer digits, which also take 3 dots, and the comma goes.
    EXPECT_EQ(campo.txtCampo()->maxLength(), 12 + 3 + 1);
    campo.setMaxLunghezza(12);
    EXPECT_EQ(campo.txtCampo()->maxLength(), 12 + 3);
}

TEST(Qel_TextBox, LaMascheraCodiceFiscaleRendeObbligatorioEMaiuscolo)
{
    Qel_TextBox campo;
    // The mask alone is set, without a length or the two flags, so what follows is its own side
    // effect. The "0" of a new field also disappears.
    campo.setMascheraInput(CodiceFiscale);
    EXPECT_TRUE(campo.SoloMaiuscole());
    EXPECT_TRUE(campo.TuttiObbligatori());
    EXPECT_EQ(campo.txtCampo()->text(), "");
}

TEST(Qel_TextBox, LeDateImpostanoLaLunghezza)
{
    Qel_TextBox campo;
    // No length is given: the mask supplies it, together with the blanks and slashes of an empty
    // date.
    campo.setMascheraInput(Data);
    EXPECT_EQ(campo.MaxLunghezza(), 10);
    EXPECT_EQ(campo.txtCampo()->text(), "  /  /    ");
    campo.setMascheraInput(DataMeseAnno);
    EXPECT_EQ(campo.MaxLunghezza(), 7);
    EXPECT_EQ(campo.txtCampo()->text(), "  /    ");
}

TEST(Qel_TextBox, AbilitatoEBloccato)
{
    Qel_TextBox campo;
    campo.setAbilitato(false);
    EXPECT_FALSE(campo.txtCampo()->isEnabled());
    campo.setAbilitato(true);
    EXPECT_TRUE(campo.txtCampo()->isEnabled());
    campo.setBloccato(true);
    EXPECT_TRUE(campo.txtCampo()->isReadOnly());
    campo.setBloccato(false);
    EXPECT_FALSE(campo.txtCampo()->isReadOnly());
}

TEST(Qel_TextBox, NessunaImpostazioneSollevaChange)
{
    Qel_TextBox campo;
    // Settings and values given by the program must leave Change silent, unlike valueChanged,
    // which does follow setTesto.
    QSignalSpy change(&campo, &Qel_TextBox::Change);
    imposta(campo, {Valuta, 15, 2});
    campo.setTesto("12");
    campo.setMascheraInput(Data);
    campo.setTesto("01/01/2001");
    campo.setBloccato(true);
    EXPECT_EQ(change.count(), 0);
}

TEST(Qel_TextBox, SonoProprietaQt)
{
    Qel_TextBox campo;
    // setProperty returns true only for a property the class declares. An unknown name would be
    // stored as a dynamic property and return false, so the result itself is the test.
    EXPECT_TRUE(campo.setProperty("MascheraInput", QVariant::fromValue(Numero)));
    EXPECT_TRUE(campo.setProperty("MaxDecimale", 2));
    EXPECT_TRUE(campo.setProperty("MaxLunghezza", 5));
    EXPECT_TRUE(campo.setProperty("Testo", "12,5"));
    EXPECT_EQ(campo.property("MascheraInput").value<Scelta>(), Numero);
    EXPECT_EQ(campo.property("Testo").toString(), "12,5");
    EXPECT_TRUE(campo.setProperty("BackColor", QColor(Qt::yellow)));
    EXPECT_EQ(campo.txtCampo()->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(campo.setProperty("ForeColor", QColor(Qt::blue)));
    EXPECT_EQ(campo.ForeColor(), QColor(Qt::blue));
}

TEST(Qel_TextBox, NumeriAllItalianaConQualsiasiLingua)
{
    const QLocale prima;
    // In this locale the dot marks the decimals and the comma the groups, the opposite of what the
    // fields write.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Qel_TextBox importo;
    imposta(importo, {Valuta, 15, 2});
    importo.setTesto("1234,5");
    Qel_TextBox percentuale;
    imposta(percentuale, {Percentuale, 5, 2});
    percentuale.setTesto("0,125");
    EXPECT_EQ(importo.txtCampo()->text(), "1.234,50");
    EXPECT_EQ(importo.Testo(), "1234,5");
    EXPECT_EQ(percentuale.Testo(), "0,125");
    // Restores the locale shared by the whole process. EXPECT does not leave the function on
    // failure, so this line is still reached.
    QLocale::setDefault(prima);
}
