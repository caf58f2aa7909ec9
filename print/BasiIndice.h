#pragma once
// The base of an ISTAT index ("base 2015=100"), so that a printed index says what it is
// measured against. ISTAT names a base by its year, and a base of year Y is in force from
// January of Y+1: the archive's linking coefficients carry that first month.

#include <QDate>
#include <QString>
#include <QVector>
#include <cstdint>

class FonteDati;

// "base 2015=100" for a month of a series; empty when the archive cannot tell (no linking
// coefficients for the series, or a month before the first of them that no known base covers).
QString gfBaseIndice(FonteDati& fonte, int32_t serie, const QDate& mese);

// The bases of a set of months in order of time, each with the months it covers:
// "base 2015=100 (Gennaio 2024 – Dicembre 2025), base 2025=100 (Gennaio 2026 – Settembre 2026)";
// one base alone without its months. Empty when no month's base is known.
QString gfBasiDegliIndici(FonteDati& fonte, int32_t serie, QVector<QDate> mesi);
