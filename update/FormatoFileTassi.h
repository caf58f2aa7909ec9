#pragma once
// The published rates file: which elements hold the records, the columns each record fills
// by position, and which part of the archive the file replaces. Shared by the reader, the
// writer and the generator of the file, so that they can never disagree.

#include <QDate>
#include <array>
#include <span>

namespace FormatoFileTassi {

// The file replaces the ISTAT months from this one on, and the automatic rate periods
// starting on or after kPrimaDecorrenzaSostituita; the linking coefficients it replaces whole.
inline constexpr int kAnnoPrimoMeseSostituito = 2003;
inline constexpr int kPrimoMeseSostituito = 1;
inline const QDate kPrimaDecorrenzaSostituita(2003, 1, 1);

// One column of a holding table. Width 0: a number without a text limit.
struct Colonna {
    const char* nome;
    int larghezza;
};

struct Tabella {
    const char* elemento;   // name of the record elements
    const char* xpath;      // selects them anywhere in the document
    std::span<const Colonna> colonne;
};

inline constexpr std::array<Colonna, 6> kColonneIndice{{
    {"Anno", 4}, {"Mese", 2}, {"Percentuale", 10}, {"CostoVita", 1}, {"ScalaMobile", 1}, {"Automatico", 1},
}};
inline constexpr std::array<Colonna, 5> kColonneRaccordo{{
    {"Decorrenza", 10}, {"Coefficiente", 10}, {"Automatico", 1}, {"CostoVita", 1}, {"ScalaMobile", 1},
}};
inline constexpr std::array<Colonna, 9> kColonneTasso{{
    {"Descrizione", 50}, {"Automatico", 1}, {"TassoLegale", 1}, {"PrimeRate", 1}, {"TassoSconto", 1},
    {"TassoFisso", 1}, {"Decorrenza", 10}, {"Tasso", 10}, {"ID_TassoInteresse", 0},
}};

inline constexpr Tabella kIndice{"IndicePercentuale", "//Tassi/IndicePercentuale", kColonneIndice};
inline constexpr Tabella kRaccordo{"IndiceRaccordo", "//Tassi/IndiceRaccordo", kColonneRaccordo};
inline constexpr Tabella kTasso{"TassoInteresse", "//Tassi/TassoInteresse", kColonneTasso};

// Positions of the columns the writer reads.
namespace Indice { enum { Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico }; }
namespace Raccordo { enum { Decorrenza, Coefficiente, Automatico, CostoVita, ScalaMobile }; }
namespace Tasso {
enum { Descrizione, Automatico, TassoLegale, PrimeRate, TassoSconto, TassoFisso, Decorrenza, Tasso, ID_TassoInteresse };
}

}  // namespace FormatoFileTassi
