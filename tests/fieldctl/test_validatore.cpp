// The keystroke rules on an in-memory box: key sequences and the text and caret they leave.

#include "CasellaMemoria.h"

#include "fieldctl/Scelta.h"

#include <gtest/gtest.h>

using namespace QelTextBox;

namespace {

// Describes one run of the keystroke rules without a window: a box with a text and a caret, the
// keys to feed it, and the state they must leave. Table rows become fresh rule and box objects in
// verifica, so no row depends on the one before. In the key strings, braces name keys that have no
// character, such as {BS} and {DEL}, while {ALL} selects the whole text. Tests of focus events
// skip this path: they attach the box, set the event type and then call ControlloCampi themselves.
struct Caso
{
    const char *nome;
    int maschera;
    int decimali;
    int massimo;     // box limit, 0 = none
    QString testo;   // before
    int cursore;     // before
    QString tasti;
    QString atteso;
    int cursoreAtteso;
    int beepAttesi;
};

// Text, limit and caret are planted directly, with no focus event first, so a row can start from a
// state such as a plain 12 that has not been formatted. Besides the text it checks caret and
// beeps, since a key may be refused without changing anything visible.
void verifica(const Caso &caso)
{
    SCOPED_TRACE(caso.nome);
    clsContrTastoDigit regole;
    regole.setTipoCampo(caso.maschera);
    regole.setDecimali(caso.decimali);
    CasellaMemoria casella;
    casella.massimo = caso.massimo;
    casella.testo = caso.testo;
    casella.cursore = caso.cursore;
    digita(regole, casella, caso.tasti);
    EXPECT_EQ(casella.testo, caso.atteso);
    EXPECT_EQ(casella.cursore, caso.cursoreAtteso);
    EXPECT_EQ(casella.beep_, caso.beepAttesi);
}

// The ten places of a date with nothing typed: blanks for the digits, the slashes already in
// position. The number of blanks matters, because digits overwrite places and are not inserted.
const QString dataVuota = QStringLiteral("  /  /    ");

} // namespace

// Some rows show the limits. In a box of 6, 999,99 has no room for another digit and beeps, yet
// the full 12.345 without decimals ignores it silently. A third decimal rounds: 999,99 and 9 make
// 999,999, which becomes 1.000,00 and just fits in 8, with the caret at 5 before the comma. A
// digit typed at a grouping point replaces the digit after it, so 9 turns 1.234 into 1.934.
TEST(RegoleNumeri, TipoCalcolatrice)
{
    // Valuta, 2 decimals, box of 20: the integer part grows left of the comma, "," jumps
    // into the decimals, digits there overwrite, one more digit is rounded in.
    const Caso casi[] = {
        {"5", Valuta, 2, 20, "0,00", 0, "5", "5,00", 1, 0},
        {"56", Valuta, 2, 20, "0,00", 0, "56", "56,00", 2, 0},
        {"56,", Valuta, 2, 20, "0,00", 0, "56,", "56,00", 3, 0},
        {"56,7", Valuta, 2, 20, "0,00", 0, "56,7", "56,70", 4, 0},
        {"56,78", Valuta, 2, 20, "0,00", 0, "56,78", "56,78", 5, 0},
        {"56,789", Valuta, 2, 20, "0,00", 0, "56,789", "56,79", 2, 0},
        {"grouping appears", Valuta, 2, 20, "0,00", 0, "1234567", "1.234.567,00", 9, 0},
        {"no decimals", Valuta, 0, 6, "0", 0, "12345", "12.345", 6, 0},
        {"no decimals, box full", Valuta, 0, 6, "12.345", 6, "6", "12.345", 6, 0},
        {"box full before comma", Valuta, 2, 6, "999,99", 3, "1", "999,99", 3, 1},
        {"Numero never groups", Numero, 2, 6, "0,00", 0, "123", "123,00", 3, 0},
        {"whole text selected", Valuta, 2, 20, "1.234,56", 0, "{ALL}7", "7,00", 1, 0},
        {"digit on the minus", Valuta, 2, 20, "-5,00", 0, "7", "-5,00", 0, 1},
        {"digit on a grouping point overtypes the next digit", Valuta, 0, 6, "1.234", 1, "9", "1.934", 3, 0},
        {"leading zero vanishes", Valuta, 0, 6, "1.234", 0, "0", "234", 2, 0},
        {"rounding carries", Valuta, 2, 8, "999,99", 6, "9", "1.000,00", 5, 0},
        {"letter refused", Valuta, 2, 20, "1,00", 1, "a", "1,00", 1, 1},
        {"escape refused", Valuta, 2, 20, "1,00", 1, "{ESC}", "1,00", 1, 2},
    };
    // The rows are independent, which matters because the rules remember things between keys, such
    // as a point just typed.
    for (const Caso &caso : casi)
        verifica(caso);
}

TEST(RegoleNumeri, CancellazioniEFrecce)
{
    // Integer digits are removed and the rest is regrouped, while decimals are only set to zero to
    // keep their number fixed. Delete at 2 in 1.234 takes the 2 and leaves 134; the point has
    // gone, so the caret moves to 1 and still has one digit before it. Delete at 3 in 56,78 gives
    // 56,08 and steps on to 4. Clearing a full selection leaves a bare 0, not 0,00.
    const Caso casi[] = {
        {"Backspace at the end", Valuta, 0, 6, "1.234", 5, "{BS}", "123", 3, 0},
        {"Backspace at the start", Valuta, 0, 6, "1.234", 0, "{BS}", "1.234", 0, 1},
        {"Backspace in the decimals", Valuta, 2, 20, "56,78", 5, "{BS}", "56,70", 4, 0},
        {"Delete before the first digit", Valuta, 0, 6, "1.234", 0, "{DEL}", "234", 0, 0},
        {"Delete in the middle", Valuta, 0, 6, "1.234", 2, "{DEL}", "134", 1, 0},
        {"Delete after the minus", Valuta, 0, 7, "-1.234", 1, "{DEL}", "-234", 1, 0},
        {"Delete among the decimals", Valuta, 2, 20, "56,78", 3, "{DEL}", "56,08", 4, 0},
        {"Delete on the comma", Valuta, 2, 20, "56,78", 2, "{DEL}", "56,78", 2, 1},
        {"Delete with all selected", Valuta, 2, 20, "56,78", 0, "{ALL}{DEL}", "0", 0, 0},
        {"Left steps over a grouping point", Valuta, 0, 6, "1.234", 2, "{L}", "1.234", 0, 0},
        {"Right steps over a grouping point", Valuta, 0, 6, "1.234", 0, "{R}", "1.234", 2, 0},
        {"Up and Down do nothing", Valuta, 0, 6, "1.234", 3, "{U}{D}", "1.234", 3, 0},
    };
    for (const Caso &caso : casi)
        verifica(caso);
}

// With two decimals a point is ambiguous until three digits have followed it. In 10.000 it first
// goes into the decimals like a comma, and the third zero turns the number into ten thousand.
// 12.25 stops after two digits and stays a fraction. That reading is given up if the whole part is
// zero, if there were non-zero decimals already, if an arrow comes in between, or if the result
// won't fit: 99.999 in a box of 6 is rounded to 100,00 with a beep.
TEST(RegoleNumeri, VirgolaEMeno)
{
    const Caso casi[] = {
        {"comma without decimals", Valuta, 0, 6, "12", 2, ",", "12", 2, 1},
        {"comma on 0 with 3 decimals", Valuta, 3, 20, "0", 0, ",", "0,000", 2, 0},
        {"the point goes to the decimals, as the comma", Valuta, 2, 20, "12,00", 0, ".", "12,00", 3, 0},
        {"7.5 is seven and a half", Valuta, 2, 20, "0", 0, "7.5", "7,50", 3, 0},
        {"12.25 is twelve and a quarter", Valuta, 2, 20, "0", 0, "12.25", "12,25", 5, 0},
        {"10.000 is ten thousand", Valuta, 2, 20, "0", 0, "10.000", "10.000,00", 6, 0},
        {"1.500,75", Valuta, 2, 20, "0", 0, "1.500,75", "1.500,75", 8, 0},
        {"two grouping points", Valuta, 2, 20, "0", 0, "1.234.567", "1.234.567,00", 9, 0},
        {"a negative grouped", Valuta, 2, 20, "-1,00", 2, ".500", "-1.500,00", 6, 0},
        {".500 on zero stays in the decimals", Valuta, 2, 20, "0", 0, ".500", "0,50", 1, 0},
        {"a point after non-zero decimals only moves the caret", Valuta, 2, 20, "7,25", 0, ".500", "7,50", 1, 0},
        {"a rate takes the point as the decimal point only", Valuta, 4, 20, "0", 0, "7.125", "7,1250", 5, 0},
        {"without decimals the point is a grouping mark", Valuta, 0, 6, "0", 0, "10.000", "10.000", 6, 0},
        {"an arrow after the point ends the grouping", Valuta, 2, 20, "0", 0, "10.0{L}{R}00", "10,00", 2, 0},
        {"no room for a thousand times the value", Valuta, 2, 6, "0", 0, "99.999", "100,00", 3, 1},
        {"comma on a plain value", Numero, 2, 6, "12,5", 0, ",", "12,50", 3, 0},
        {"minus makes negative, the caret stays on its digit", Valuta, 0, 6, "1.234", 3, "-", "-1.234", 4, 0},
        {"minus then a digit changes the digit after the caret", Valuta, 0, 6, "1.234", 3, "-5", "-1.254", 5, 0},
        {"minus twice", Valuta, 0, 6, "1.234", 3, "--", "1.234", 3, 0},
        {"minus on zero", Valuta, 2, 20, "0,00", 0, "-", "0,00", 0, 1},
        {"minus on a percentage", Percentuale, 2, 6, "12,50", 0, "-", "12,50", 0, 1},
    };
    // In the minus rows the caret moves with its digit: from 3 in 1.234 to 4 in -1.234. A 5 typed
    // next therefore changes the 3 and gives -1.254.
    for (const Caso &caso : casi)
        verifica(caso);
}

// The limit follows the sign in both directions: 6 becomes 7 with the minus and returns to 6
// without it. If it did not shrink again, repeated sign changes would let the box grow.
TEST(RegoleNumeri, IlMenoAllargaLaCasella)
{
    clsContrTastoDigit regole;
    regole.setTipoCampo(Valuta);
    CasellaMemoria casella;
    casella.testo = QStringLiteral("1.234");
    casella.massimo = 6;
    digita(regole, casella, QStringLiteral("-"));
    EXPECT_EQ(casella.massimo, 7);
    digita(regole, casella, QStringLiteral("-"));
    EXPECT_EQ(casella.massimo, 6);
}

// Calls the rules directly because the return value is what matters here. The minus has to read
// the text as a number, and abc is none, so ControlloCampi reports false.
TEST(RegoleNumeri, TestoIlleggibileAlMenoEUnErrore)
{
    clsContrTastoDigit regole;
    regole.setTipoCampo(Valuta);
    CasellaMemoria casella;
    casella.testo = QStringLiteral("abc");
    regole.setTxtTextBox(&casella);
    regole.setTastoDigitato(QelTextBox::CodiciTasto::CarMeno);
    regole.setTipoEvento(clsContrTastoDigit::TastoPremuto);
    EXPECT_FALSE(regole.ControlloCampi());
}

// One validator handles both events of a visit. Entering an empty box puts in 0, and leaving turns
// 1234,5 into 1.234,50. The box is attached once and its text changed afterwards, so the rules
// must read it at the time of each event.
TEST(RegoleNumeri, FuocoPresoEPerso)
{
    clsContrTastoDigit regole;
    regole.setTipoCampo(Valuta);
    regole.setDecimali(2);
    CasellaMemoria casella;
    regole.setTxtTextBox(&casella);
    regole.setTipoEvento(clsContrTastoDigit::FuocoPreso);
    regole.ControlloCampi();
    EXPECT_EQ(casella.testo, "0");
    casella.testo = QStringLiteral("1234,5");
    regole.setTipoEvento(clsContrTastoDigit::FuocoPerso);
    regole.ControlloCampi();
    EXPECT_EQ(casella.testo, "1.234,50");
    // An amount is tidied on the way out, not refused, so the rules never ask for the focus back.
    EXPECT_EQ(casella.ripreseFuoco, 0);
}

TEST(RegoleDate, Digitazione)
{
    // Digits fill fixed places, and the caret jumps the slashes: after 12 it stands at 3.
    // Backspace at 3 passes the slash and puts a zero over the 2, giving 10/05/2003 with the caret
    // at 1. A typed slash completes a one-digit part, so 1/ becomes 01, but after a complete or
    // empty part it does nothing. In the year it beeps, because three digits cannot be completed.
    // Backspace at the start is silent here, though it beeps in a number.
    const Caso casi[] = {
        {"day", Data, 0, 10, dataVuota, 0, "12", "12/  /    ", 3, 0},
        {"day and month", Data, 0, 10, dataVuota, 0, "1205", "12/05/    ", 6, 0},
        {"whole date", Data, 0, 10, dataVuota, 0, "12052003", "12/05/2003", 10, 0},
        {"past the end overtypes the last digit", Data, 0, 10, "12/05/2003", 10, "4", "12/05/2004", 10, 0},
        {"digit on a slash", Data, 0, 10, "12/05/2003", 2, "5", "12/05/2003", 2, 1},
        {"letter", Data, 0, 10, "12/05/2003", 0, "a", "12/05/2003", 0, 1},
        {"Backspace after the first slash", Data, 0, 10, "12/05/2003", 3, "{BS}", "10/05/2003", 1, 0},
        {"Backspace at the start", Data, 0, 10, "12/05/2003", 0, "{BS}", "12/05/2003", 0, 0},
        {"Delete puts a zero, caret stays", Data, 0, 10, "12/05/2003", 0, "{DEL}", "02/05/2003", 0, 0},
        {"Delete never removes a slash", Data, 0, 10, "12/05/2003", 2, "{DEL}", "12/05/2003", 2, 0},
        {"Delete with all selected", Data, 0, 10, "12/05/2003", 0, "{ALL}{DEL}", dataVuota, 0, 0},
        {"Right skips the slash", Data, 0, 10, "12/05/2003", 1, "{R}", "12/05/2003", 3, 0},
        {"Left skips the slash", Data, 0, 10, "12/05/2003", 3, "{L}", "12/05/2003", 1, 0},
        {"Right stops at the first blank", Data, 0, 10, "12/0 /    ", 4, "{R}", "12/0 /    ", 4, 0},
        {"month and year", DataMeseAnno, 0, 7, "  /    ", 0, "052003", "05/2003", 7, 0},
        {"slash after one digit of the day", Data, 0, 10, dataVuota, 0, "1/", "01/  /    ", 3, 0},
        {"slash after one digit of the month", Data, 0, 10, dataVuota, 0, "15/3/2024", "15/03/2024", 10, 0},
        {"slash after a whole day does nothing", Data, 0, 10, dataVuota, 0, "15/", "15/  /    ", 3, 0},
        {"slash in the year", Data, 0, 10, dataVuota, 0, "0101202/", "01/01/202 ", 9, 1},
        {"slash on an empty part", Data, 0, 10, dataVuota, 0, "15/03//", "15/03/    ", 6, 0},
        {"slash in a month and year", DataMeseAnno, 0, 7, "  /    ", 0, "3/2003", "03/2003", 7, 0},
        {"Up does nothing", Data, 0, 10, "12/05/2003", 4, "{U}", "12/05/2003", 4, 0},
    };
    for (const Caso &caso : casi)
        verifica(caso);
}

// The selection runs from position 3 to the end. Its digits turn blank while the slashes remain,
// giving an empty month and year, and then the 0 goes into the first freed place. The day in front
// of the selection is untouched.
TEST(RegoleDate, UnaSelezioneTornaVuotaDaDoveSiScrive)
{
    clsContrTastoDigit regole;
    regole.setTipoCampo(Data);
    CasellaMemoria casella;
    casella.testo = QStringLiteral("12/05/2003");
    casella.cursore = 3;
    casella.selezione = 7;
    digita(regole, casella, QStringLiteral("0"));
    EXPECT_EQ(casella.testo, "12/0 /    ");
    EXPECT_EQ(casella.cursore, 4);
}

// Checks a finished text without needing a box. Blank and all-zero dates count as empty and pass,
// but a zero in only one part does not. 1900 is divisible by 100 and not by 400, so it had no 29
// February, while 2004 did. A part with a blank in it fails, which is why leaving a field has to
// write out short forms before it validates them.
TEST(RegoleDate, ValidaData)
{
    struct Riga
    {
        int maschera;
        QString testo;
        bool valida;
    };
    const Riga righe[] = {
        {Data, "12/05/2003", true},
        {Data, "29/02/2004", true},
        {Data, "31/02/2003", false},
        {Data, "29/02/1900", false},
        {Data, "00/13/2003", false},
        {Data, "13/13/2003", false},
        {Data, "12/05/200 ", false},
        {Data, "1 /05/2003", false},
        {Data, "01/01/1899", false},
        {Data, "00/00/0000", true},
        {Data, "  /  /    ", true},
        {Data, "", true},
        {DataMeseAnno, "05/2003", true},
        {DataMeseAnno, "13/2003", false},
        {DataMeseAnno, "00/2003", false},
        {DataMeseAnno, "00/0000", true},
        {DataMeseAnno, "  /    ", true},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.testo.toStdString());
        clsContrTastoDigit regole;
        regole.setTipoCampo(riga.maschera);
        EXPECT_EQ(regole.ValidaData(riga.testo), riga.valida);
    }
}

TEST(RegoleDate, UscitaDaUnaDataNonValida)
{
    struct Riga
    {
        QString testo;
        QString dopo;
        bool trattenuto;
    };
    // What was typed stays, to be corrected; short forms are written out in full.
    const Riga righe[] = {
        {"31/02/2003", "31/02/2003", true},
        {"00/13/2003", "00/13/2003", true},
        {"12/05/200 ", "12/05/200 ", true},
        {"1 /2 /24  ", "01/02/2024", false},
        {"15/03/85  ", "15/03/1985", false},
        {"15/3 /2024", "15/03/2024", false},
        {"00/00/0000", "00/00/0000", false},
        {dataVuota, dataVuota, false},
        {"05/03/2003", "05/03/2003", false},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.testo.toStdString());
        clsContrTastoDigit regole;
        regole.setTipoCampo(Data);
        CasellaMemoria casella;
        casella.testo = riga.testo;
        regole.setTxtTextBox(&casella);
        // Leaving first completes, then judges. 1 /2 /24 is written out as 01/02/2024 and let go,
        // whereas 12/05/200 has a three-digit year, cannot be completed and is held as typed.
        regole.setTipoEvento(clsContrTastoDigit::FuocoPerso);
        regole.ControlloCampi();
        EXPECT_EQ(casella.testo, riga.dopo);
        // A held date asks for the focus once and beeps once. An accepted one does neither, even
        // when its text was rewritten.
        EXPECT_EQ(casella.ripreseFuoco, riga.trattenuto ? 1 : 0);
        EXPECT_EQ(casella.beep_, riga.trattenuto ? 1 : 0);
    }
}

// The empty mask must be there before the first key, since digits overwrite its places. For month
// and year it has seven characters and a single slash.
TEST(RegoleDate, UnCampoVuotoPrendeLaFormaVuota)
{
    clsContrTastoDigit regole;
    regole.setTipoCampo(DataMeseAnno);
    CasellaMemoria casella;
    regole.setTxtTextBox(&casella);
    regole.setTipoEvento(clsContrTastoDigit::FuocoPreso);
    regole.ControlloCampi();
    EXPECT_EQ(casella.testo, "  /    ");
}

TEST(RegoleTesto, CaratteriAmmessi)
{
    struct Riga
    {
        int maschera;
        bool maiuscole;
        QString digitato;
        QString atteso;
        int beep;
    };
    // Refused characters are dropped one by one with a beep each, and the rest of the sequence
    // still goes in: a+b gives ab and one beep. Plain text takes spaces, apostrophes and full
    // stops but no digits or hyphens. NumeroConZeri keeps leading zeros, so 0a0b7 gives 007, where
    // an amount would have reduced them. PartitaIVA lets everything in these rows through.
    const Riga righe[] = {
        {Alfabetici, false, "Ab c'd.", "Ab c'd.", 0},
        {Alfabetici, false, "a1-", "a", 2},
        {Alfabetici, true, "abc", "ABC", 0},
        {AlfaNumerici, false, QString::fromUtf8("Via 3° *,-/"), QString::fromUtf8("Via 3° *,-/"), 0},
        {AlfaNumerici, false, "a+b", "ab", 1},
        {NumeroConZeri, false, "0a0b7", "007", 2},
        {NumeroConZeri, false, " .", "", 2},
        {CodiceFiscale, true, "rssmra80a01h501u", "RSSMRA80A01H501U", 0},
        {CodiceFiscale, true, " -", "", 2},
        {PartitaIVA, false, "a1-%", "a1-%", 0},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.digitato.toStdString());
        clsContrTastoDigit regole;
        regole.setTipoCampo(riga.maschera);
        regole.setSoloMaiuscole(riga.maiuscole);
        CasellaMemoria casella;
        digita(regole, casella, riga.digitato);
        EXPECT_EQ(casella.testo, riga.atteso);
        EXPECT_EQ(casella.beep_, riga.beep);
    }
}

TEST(RegoleTesto, UscitaDalCampo)
{
    struct Riga
    {
        const char *nome;
        int maschera;
        bool obbligatori;
        int massimo;
        QString testo;
        bool trattenuto;
    };
    // Required means full if filled at all: three characters of five are held, but an empty field
    // can be left. The fiscal code is also checked for its pattern, so sixteen characters with an
    // X in a digit's place are held just like fifteen.
    const Riga righe[] = {
        {"fiscal code, 15 characters", CodiceFiscale, true, 16, "RSSMRA80A01H501", true},
        {"fiscal code, letter for digit", CodiceFiscale, true, 16, "RSSMRA8XA01H501U", true},
        {"fiscal code, valid", CodiceFiscale, true, 16, "RSSMRA80A01H501U", false},
        {"fiscal code, empty", CodiceFiscale, true, 16, "", false},
        {"required, short", AlfaNumerici, true, 5, "abc", true},
        {"required, full", AlfaNumerici, true, 5, "abcde", false},
        {"required, empty", AlfaNumerici, true, 5, "", false},
        {"not required, short", AlfaNumerici, false, 5, "abc", false},
        {"VAT number is never checked", PartitaIVA, true, 11, "12", false},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.nome);
        clsContrTastoDigit regole;
        regole.setTipoCampo(riga.maschera);
        regole.setObbligatori(riga.obbligatori);
        CasellaMemoria casella;
        casella.testo = riga.testo;
        casella.massimo = riga.massimo;
        regole.setTxtTextBox(&casella);
        regole.setTipoEvento(clsContrTastoDigit::FuocoPerso);
        regole.ControlloCampi();
        // The text must be the same on both outcomes; a refusal here never clears or shortens what
        // was typed.
        EXPECT_EQ(casella.testo, riga.testo);
        EXPECT_EQ(casella.ripreseFuoco, riga.trattenuto ? 1 : 0);
        EXPECT_EQ(casella.beep_, riga.trattenuto ? 1 : 0);
    }
}

// Without a box there is nothing to apply the rules to, so the call reports success and leaves the
// key code as it was. A missing box therefore does not swallow the key.
TEST(Regole, SenzaCasellaNonFannoNulla)
{
    clsContrTastoDigit regole;
    regole.setTipoCampo(Valuta);
    regole.setTastoDigitato('5');
    regole.setTipoEvento(clsContrTastoDigit::TastoPremuto);
    EXPECT_TRUE(regole.ControlloCampi());
    EXPECT_EQ(regole.TastoDigitato(), '5');
}

// The starting state that callers can rely on before any setter runs: no box, no event, no key,
// and both flags off. Tests that leave out setDecimali depend on its zero.
TEST(Regole, UnNuovoValidatoreEVuoto)
{
    const clsContrTastoDigit regole;
    EXPECT_EQ(regole.TxtTextBox(), nullptr);
    EXPECT_EQ(regole.TipoEvento(), 0);
    EXPECT_EQ(regole.TastoDigitato(), 0);
    EXPECT_EQ(regole.TipoCampo(), 0);
    EXPECT_EQ(regole.Decimali(), 0);
    EXPECT_FALSE(regole.SoloMaiuscole());
    EXPECT_FALSE(regole.Obbligatori());
}

// The check needs neither a box nor a field type. It is strict about case, so it relies on the
// text having been put in upper case while it was typed. Length alone is not enough: the fourth
// code has sixteen characters but ends in a digit where a letter belongs. Empty passes, so an
// optional code can be left blank.
TEST(Regole, ValidaCodiceFiscale)
{
    clsContrTastoDigit regole;
    EXPECT_TRUE(regole.ValidaCodiceFiscale(""));
    EXPECT_TRUE(regole.ValidaCodiceFiscale("RSSMRA80A01H501U"));
    EXPECT_FALSE(regole.ValidaCodiceFiscale("RSSMRA80A01H501"));
    EXPECT_FALSE(regole.ValidaCodiceFiscale("RSSMRA80A01H5012"));
    EXPECT_FALSE(regole.ValidaCodiceFiscale("rssmra80a01h501u"));
    EXPECT_FALSE(regole.ValidaCodiceFiscale("RSSMRA80A01H501UX"));
}
