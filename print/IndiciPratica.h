#pragma once
// The indices of the rows of labour credits and debts of value as a reader recomputes them:
// each index with its base ("base 2015=100"), and the linking coefficient between the two
// bases whenever the coefficient needs it. One source is opened for all the rows.

#include <QDate>
#include <QString>
#include <memory>

class FonteDati;
struct RigaPratica;

class IndiciPratica {
public:
    // nullptr: the program's default source (the archive), as the calculation read it.
    explicit IndiciPratica(FonteDati* fonte = nullptr);
    ~IndiciPratica();

    // The bases of the row's two indices; empty when the archive cannot tell.
    QString baseDal(const RigaPratica& riga);
    QString baseAl(const RigaPratica& riga);
    // "102,7 (base 2015=100)".
    QString indiceDal(const RigaPratica& riga);
    QString indiceAl(const RigaPratica& riga);
    // Whether the coefficient needs the linking coefficient to recompute (it differs from 1).
    static bool conRaccordo(const RigaPratica& riga);
    // The linking coefficient with the 8 decimals the chain keeps.
    static QString raccordo(const RigaPratica& riga);
    // The two indices of a devalued amount, its own date's first:
    // "indice 102,3 al 31/12/2020, base 2015=100; indice 107,0 al 31/12/2015, base 2010=100;
    // coefficiente di raccordo 1,07100000".
    QString indiciDevalutazione(const RigaPratica& riga);

private:
    QString base(const QDate& data);

    std::unique_ptr<FonteDati> propria_;
    FonteDati* fonte_;
};
