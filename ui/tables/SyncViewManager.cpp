/*
 * Spreads a change in the archive to the lists on screen: SyncWithDB hands the record's id to each
 * registered list that follows the kind changed. Links are kept as bare pointers, so the manager
 * does not own them, and a link has to be taken out with DelViewObject before it is destroyed.
 */
#include "ui/tables/SyncViewManager.h"

#include "comune/Presentatore.h"
#include "ui/controls/Qel_Griglia.h"

Qel_Griglia* LinkViewObject::linkObject() const
{
    return lista_;
}

void LinkViewObject::setLinkObject(Qel_Griglia* lista)
{
    lista_ = lista;
}

void LinkViewObject::ImpostaSincronia(int32_t tipo)
{
    // Kinds outside 0 to 2 are ignored here and answered with false by LeggiSincronia.
    if (tipo >= 0 && tipo < static_cast<int32_t>(tipi_.size()))
        tipi_[static_cast<size_t>(tipo)] = true;
}

bool LinkViewObject::LeggiSincronia(int32_t tipo) const
{
    return tipo >= 0 && tipo < static_cast<int32_t>(tipi_.size()) && tipi_[static_cast<size_t>(tipo)];
}

SyncViewManager& SyncViewManager::istanza()
{
    static SyncViewManager unico;
    return unico;
}

void SyncViewManager::AddViewObject(LinkViewObject* link)
{
    for (LinkViewObject*& posto : posti_)
        if (!posto) {
            posto = link;
            return;
        }
}

void SyncViewManager::DelViewObject(LinkViewObject* link)
{
    for (LinkViewObject*& posto : posti_)
        if (posto == link) {
            posto = nullptr;
            return;
        }
}

void SyncViewManager::SyncWithDB(int32_t id, int32_t tipo)
{
    gfPausa(2000);
    const auto registrati = posti_;   // a refresh may open or close windows
    // The list is tested too, since its QPointer becomes null when the widget is destroyed.
    for (LinkViewObject* posto : registrati)
        if (posto && posto->LeggiSincronia(tipo) && posto->linkObject())
            posto->linkObject()->Sincronia(id);
}
