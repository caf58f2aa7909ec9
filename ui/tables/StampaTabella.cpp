#include "ui/tables/StampaTabella.h"

// Filled in once the print window is available.
void gfStampaTabella(QWidget*, const QString&, const QString&, const QString&) {}
