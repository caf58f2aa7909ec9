/*
 * Builds a submenu of two exclusive entries for the rounding rule. Choosing the other entry sets
 * the rule for the process, writes it to the settings file and then calls the caller's callback,
 * in that order.
 */
#include "ui/main/MenuArrotondamento.h"

#include "comune/RegolaArrotondamento.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

void salva(const QString& fileIni, RegolaArrotondamento regola)
{
    // No file name means nothing is written; the rule already set in memory still applies.
    if (fileIni.isEmpty())
        return;
    // Installed, the settings folder may not exist before the first change.
    QDir().mkpath(QFileInfo(fileIni).absolutePath());
    QSettings ini(fileIni, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Calcolo/Arrotondamento"),
                 regola == RegolaArrotondamento::MetaPerEccesso ? QStringLiteral("eccesso") : QStringLiteral("pari"));
}

}  // namespace

QMenu* gfMenuArrotondamento(QMenu* menu, const QString& fileIni, std::function<void()> cambiata)
{
    QMenu* sotto = menu->addMenu(QStringLiteral("  A&rrotondamento"));
    sotto->setObjectName(QStringLiteral("mnuArrotondamento"));
    auto* gruppo = new QActionGroup(sotto);
    gruppo->setExclusive(true);
    const struct {
        const char* nome;
        QString testo;
        RegolaArrotondamento regola;
    } voci[] = {
        {"mnuArrotondamentoPari", QStringLiteral("  Metà esatte al centesimo &pari (predefinito)"), RegolaArrotondamento::MetaPari},
        {"mnuArrotondamentoEccesso", QStringLiteral("  Metà esatte per &eccesso"), RegolaArrotondamento::MetaPerEccesso},
    };
    for (const auto& v : voci) {
        QAction* a = sotto->addAction(v.testo);
        a->setObjectName(QLatin1String(v.nome));
        a->setCheckable(true);
        // The tick is read from the current rule once, while the menu is built, so the stored
        // choice must be loaded before this call.
        a->setChecked(gfRegolaArrotondamento() == v.regola);
        gruppo->addAction(a);
        // Everything is captured by value, since the entries outlive this function and its local
        // table.
        QObject::connect(a, &QAction::triggered, sotto, [fileIni, cambiata, regola = v.regola] {
            // Clicking the entry already ticked also fires triggered; returning here avoids a
            // needless write and recalculation.
            if (regola == gfRegolaArrotondamento())
                return;
            // The rule changes before the callback runs, so figures recomputed there already use
            // it.
            gfImpostaRegolaArrotondamento(regola);
            salva(fileIni, regola);
            if (cambiata)
                cambiata();
        });
    }
    return sotto;
}
