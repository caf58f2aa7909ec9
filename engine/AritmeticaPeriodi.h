#pragma once
// The two arithmetics of the period loops: exact rationals, and decimals on machine integers
// (DecimaleIntero.h), which the loops try first. Each step answers false when the integers
// cannot hold it; the rationals never do.

#include "comune/Esatto.h"
#include "comune/RegolaArrotondamento.h"
#include "engine/DecimaleIntero.h"

struct AritmeticaEsatta {
    using Valore = Esatto;
    static constexpr bool kEsatta = true;
    static bool da(const Esatto& v, Valore& r)
    {
        r = v;
        return true;
    }
    static bool prodotto(const Valore& a, const Valore& b, long per, long diviso, int decimali, Valore& r)
    {
        r = gfArrotondaProdotto(a, b, per, diviso, decimali);
        return true;
    }
    static bool rapporto(const Valore& a, const Valore& b, const Valore& c, int decimali, Valore& r)
    {
        r = gfArrotondaRapporto(a, b, c, decimali);
        return true;
    }
    static bool somma(const Valore& a, const Valore& b, Valore& r)
    {
        r = a + b;
        return true;
    }
    static bool differenza(const Valore& a, const Valore& b, Valore& r)
    {
        r = a - b;
        return true;
    }
    static int segno(const Valore& v) { return sgn(v); }
    static double inDouble(const Valore& v) { return gfEsattoInDouble(v); }
    static Esatto esatto(const Valore& v) { return v; }
};

struct AritmeticaIntera {
    using Valore = DecimaleIntero;
    static constexpr bool kEsatta = false;
    static bool da(const Esatto& v, Valore& r) { return gfDecimaleDaEsatto(v, r); }
    static bool prodotto(const Valore& a, const Valore& b, long per, long diviso, int decimali, Valore& r)
    {
        return gfArrotondaProdottoIntero(a, b, per, diviso, decimali, gfRegolaArrotondamento(), r);
    }
    static bool rapporto(const Valore& a, const Valore& b, const Valore& c, int decimali, Valore& r)
    {
        return gfArrotondaRapportoIntero(a, b, c, decimali, gfRegolaArrotondamento(), r);
    }
    static bool somma(const Valore& a, const Valore& b, Valore& r) { return gfSommaIntero(a, b, r); }
    static bool differenza(const Valore& a, const Valore& b, Valore& r) { return gfDifferenzaIntero(a, b, r); }
    static int segno(const Valore& v) { return v.unita > 0 ? 1 : v.unita < 0 ? -1 : 0; }
    static double inDouble(const Valore& v) { return gfDecimaleInDouble(v); }
    static Esatto esatto(const Valore& v) { return gfEsattoDaDecimale(v); }
};

// Whether the loops try the integers first (the default); off, they compute on rationals
// only, as the tests that compare the two do.
void gfImpostaCalcoloIntero(bool attivo);
bool gfCalcoloIntero();
// How many runs of the loops finished on the integers and how many went back to the
// rationals, since the program started: what tells that the integers did the work.
struct ContoCalcoloIntero {
    uint64_t interi = 0;
    uint64_t ripiegati = 0;
};
ContoCalcoloIntero gfContoCalcoloIntero();
void gfContaCalcoloIntero(bool ripiegato);

// Runs a period loop (`periodi(aritmetica, fuoriLimiti)`) on machine integers when `intero`,
// and on the rationals when they may not serve or a step did not fit them; `ricomincia`
// clears what the integer run left behind, the warnings it gave staying given once.
template <class Periodi, class Ricomincia>
bool gfInteriPoiEsatti(bool intero, Periodi periodi, Ricomincia ricomincia)
{
    bool fuoriLimiti = false;
    if (intero) {
        const bool riuscito = periodi(AritmeticaIntera{}, fuoriLimiti);
        gfContaCalcoloIntero(fuoriLimiti);
        if (!fuoriLimiti)
            return riuscito;
        ricomincia();
    }
    return periodi(AritmeticaEsatta{}, fuoriLimiti);
}
