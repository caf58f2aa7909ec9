#pragma once
// How a report names the options of a calculation: plain Italian in sentence case, as a
// reader of the page says them (the window's lists keep their own captions), and the index
// by the name of the series whose figures are printed.

#include <QString>
#include <cstdint>

QString gfNomeStampaIndice(int32_t indice);
QString gfNomeStampaInteressi(int32_t interessi);
QString gfNomeStampaDurataAnno(int32_t durataAnno);
QString gfNomeStampaAnatocismo(int32_t anatocismo);
QString gfNomeStampaMaggiorDanno(int32_t maggiorDanno);
