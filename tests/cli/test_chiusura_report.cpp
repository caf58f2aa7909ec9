// The closing block of a report (place, date, signature) never stands alone on its last page:
// the coefficient tables from these months fill the first page so that, laid out as they
// come, the block alone would open a second page.
#include "EsecuzioneProgramma.h"
#include "support/ArchivioTemporaneo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The body lines of one page: no blank line, no running heading or foot.
QStringList righeDelCorpo(const QString& pdf, int pagina, const QString& titolo)
{
    const Esito e = esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                                         QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    QStringList righe;
    for (const QString& r : e.uscita.split(QLatin1Char('\n'))) {
        const QString t = r.simplified();
        if (!t.isEmpty() && !t.startsWith(titolo) && !t.startsWith(QStringLiteral("Stampato il")))
            righe << t;
    }
    return righe;
}

int pagineDi(const QString& pdf)
{
    const Esito info = esegui(QStringLiteral("pdfinfo"), {pdf});
    return info.uscita.section(QStringLiteral("Pages:"), 1).simplified().section(QLatin1Char(' '), 0, 0).toInt();
}

}  // namespace

TEST(ChiusuraReport, IlBloccoDellaFirmaPortaConSeLeUltimeRighe)
{
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    ASSERT_TRUE(archivio.valido());
    QTemporaryDir cartella;
    const QString titolo = QStringLiteral("Coefficienti di rivalutazione a Settembre 2026");
    int duePagine = 0;
    for (const char* dal : {"03/2025", "02/2025", "01/2025", "12/2024", "11/2024", "10/2024", "09/2024"}) {
        SCOPED_TRACE(dal);
        const QString pdf = cartella.filePath(QStringLiteral("c.pdf"));
        const Esito e = esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                               {QStringLiteral("--archivio"), archivio.percorso(), QStringLiteral("coefficienti"), QStringLiteral("--dal"),
                                QString::fromLatin1(dal), QStringLiteral("--al"), QStringLiteral("09/2026"), QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const int pagine = pagineDi(pdf);
        ASSERT_GE(pagine, 1);
        const QStringList ultima = righeDelCorpo(pdf, pagine, titolo);
        ASSERT_FALSE(ultima.isEmpty());
        EXPECT_TRUE(ultima.last().startsWith(QStringLiteral("Luogo e data:"))) << ultima.join(QLatin1Char('\n')).toStdString();
        // The block and at least the line of issue before it.
        EXPECT_GE(ultima.size(), 2) << ultima.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(ultima.join(QLatin1Char('\n')).contains(QStringLiteral("Emesso il")));
        duePagine += pagine == 2;
    }
    EXPECT_GE(duePagine, 4);
}

// A case file whose body just fills the first page: the line of issue sat at the page foot
// with only its top margin, its text drawn on the next page beside the signature, so the
// block counted as accompanied, stood alone, and the line was printed (clipped) twice.
TEST(ChiusuraReport, LaRigaDiEmissioneAPieDiPaginaNonLasciaSolaLaFirma)
{
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    ASSERT_TRUE(archivio.valido());
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("valore.json"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"natura": "valore", "danno": {"importo": "100.000,00", "valori_al": "31/12/2020", "data_fatto": "31/12/2015"},
               "interessi": "annuale", "al": "30/06/2024"})");
    f.close();
    const QString pdf = cartella.filePath(QStringLiteral("v.pdf"));
    const Esito e = esegui(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                           {QStringLiteral("--archivio"), archivio.percorso(), QStringLiteral("pratica"), QStringLiteral("--file"), file,
                            QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const int pagine = pagineDi(pdf);
    ASSERT_EQ(pagine, 2);
    int emissioni = 0;
    QStringList ultima;
    for (int p = 1; p <= pagine; ++p) {
        QStringList corpo;
        for (const QString& r : righeDelCorpo(pdf, p, QStringLiteral("Prospetto di calcolo")))
            if (!r.startsWith(QStringLiteral("Pagina ")) && !r.startsWith(QStringLiteral("Importi in")))
                corpo << r;
        emissioni += static_cast<int>(corpo.filter(QStringLiteral("Emesso il")).size());
        ultima = corpo;
    }
    EXPECT_EQ(emissioni, 1);
    ASSERT_FALSE(ultima.isEmpty());
    EXPECT_TRUE(ultima.last().startsWith(QStringLiteral("Luogo e data:"))) << ultima.join(QLatin1Char('\n')).toStdString();
    // More than the line of issue comes along: the section that ends the body.
    EXPECT_GE(ultima.size(), 3) << ultima.join(QLatin1Char('\n')).toStdString();
}
