/*
 * Computes, once in imposta, the product of linking coefficients between every pair of bases, so
 * that a later question costs two base searches and one table read. Base 0 is the one in force
 * before the first coefficient, and base i starts on the date of the i-th one kept. The members
 * are replaced together at the end, so a refused list leaves the previous chain in use.
 */
#include "engine/CatenaRaccordi.h"

namespace {
const QDate kInizioSenzaTabacchi(1992, 2, 1);
}

Esatto CatenaRaccordi::fattoreTabacchi1992()
{
    return gfFrazione(10009, 10000);
}

bool CatenaRaccordi::imposta(QVector<Raccordo> raccordi, QString& errore)
{
    QVector<Raccordo> tenuti;
    for (const Raccordo& r : raccordi) {
        if (!r.decorrenza.isValid()) {
            errore = QStringLiteral("data non valida");
            return false;
        }
        if (sgn(r.coefficiente) <= 0) {
            errore = QStringLiteral("coefficiente non positivo al %1").arg(r.decorrenza.toString(QStringLiteral("dd/MM/yyyy")));
            return false;
        }
        // Strictly increasing dates are required because baseAl stops at the first later date.
        if (!tenuti.isEmpty() && tenuti.back().decorrenza >= r.decorrenza) {
            errore = QStringLiteral("due coefficienti per il %1").arg(r.decorrenza.toString(QStringLiteral("dd/MM/yyyy")));
            return false;
        }
        // The 1992 factor is applied by the question itself; a stored copy would count twice.
        if (r.decorrenza == kInizioSenzaTabacchi && r.coefficiente == fattoreTabacchi1992())
            continue;
        tenuti.push_back(r);
    }
    if (tenuti.size() > kMassimoCoefficienti) {
        errore = QStringLiteral("troppi coefficienti");
        return false;
    }
    const int n = static_cast<int>(tenuti.size());
    const int dim = n + 1;
    QVector<Esatto> catena(dim * dim, Esatto(0));
    for (int i = 0; i <= n; ++i)
        catena[i * dim + i] = 1;
    for (int i = 1; i <= n; ++i)
        catena[(i - 1) * dim + i] = tenuti[i - 1].coefficiente;
    // Each cell extends the chain ending one base earlier, already rounded: with 1,1 and 1,2 the
    // cell from base 0 to base 2 is 1,2 x 1,1 = 1,32. Cells below the diagonal stay 0, so the
    // earlier month must come first in a question.
    for (int j = 2; j <= n; ++j)
        for (int k = 0; k <= j - 2; ++k)
            catena[k * dim + j] = gfArrotondaEsatto(tenuti[j - 1].coefficiente * catena[k * dim + j - 1], 8);
    // The same chain across the 1992 change, so that a month-by-month run multiplies nothing.
    QVector<Esatto> conTabacchi(dim * dim);
    for (int i = 0; i < dim * dim; ++i)
        conTabacchi[i] = gfArrotondaEsatto(catena[i] * fattoreTabacchi1992(), 8);
    raccordi_ = std::move(tenuti);
    catena_ = std::move(catena);
    catenaTabacchi_ = std::move(conTabacchi);
    return true;
}

int CatenaRaccordi::baseAl(const QDate& mese) const
{
    int base = 0;
    for (int i = 0; i < raccordi_.size() && raccordi_[i].decorrenza <= mese; ++i)
        base = i + 1;
    return base;
}

// The reference points into the tables or to a static value, so one into the tables does not
// outlive the next successful imposta.
const Esatto& CatenaRaccordi::coefficiente(const QDate& da, const QDate& a) const
{
    static const Esatto uno(1);
    static const Esatto soloTabacchi = fattoreTabacchi1992();
    // January and February 1992 are on the same base, but February no longer counts tobacco.
    const bool tabacchi = da < kInizioSenzaTabacchi && a >= kInizioSenzaTabacchi;
    if (catena_.isEmpty())
        return tabacchi ? soloTabacchi : uno;
    // With two coefficients the rows are 3 wide: from base 0 to base 2 reads place 0 x 3 + 2 = 2.
    const int posto = baseAl(da) * (raccordi_.size() + 1) + baseAl(a);
    return tabacchi ? catenaTabacchi_[posto] : catena_[posto];
}

QVector<CatenaRaccordi::Raccordo> CatenaRaccordi::attraversati(const QDate& da, const QDate& a) const
{
    QVector<Raccordo> r;
    for (const Raccordo& x : raccordi_)
        if (x.decorrenza > da && x.decorrenza <= a)
            r.push_back(x);
    return r;
}
