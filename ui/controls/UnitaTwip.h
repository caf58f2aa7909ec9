#pragma once
// The windows are laid out in twips (1/1440 inch), as the sizes they were designed with;
// this turns them into pixels at the screen's standard 96 dots per inch.

#include <QtMath>

inline int gfTwipInPixel(int twip)
{
    return qRound(twip / 15.0);
}
