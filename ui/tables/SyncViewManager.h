#pragma once
// Keeps the lists on screen in step with the archive: every list registers for one kind of
// data, and when a record of that kind is saved, copied or deleted every list of that kind
// reads its rows again and makes the changed record current.

#include <QPointer>
#include <array>
#include <cstdint>

class Qel_Griglia;

// Kinds of data a list can follow.
namespace TipoSincronia {
constexpr int32_t TassoInteresse = 0;
constexpr int32_t TassoDettaglio = 1;
constexpr int32_t IndiceRaccordo = 2;
}  // namespace TipoSincronia

// One registered list and the kinds it follows; a kind once set stays set.
class LinkViewObject {
public:
    Qel_Griglia* linkObject() const;
    void setLinkObject(Qel_Griglia* lista);
    void ImpostaSincronia(int32_t tipo);
    bool LeggiSincronia(int32_t tipo) const;

private:
    QPointer<Qel_Griglia> lista_;
    std::array<bool, 3> tipi_{};
};

class SyncViewManager {
public:
    static constexpr int kNumeroPosti = 5;
    static SyncViewManager& istanza();

    // Takes the lowest free place; with all places taken the link is silently not stored.
    void AddViewObject(LinkViewObject* link);
    // Frees the lowest place holding this very link.
    void DelViewObject(LinkViewObject* link);
    // A record of kind `tipo` changed: after the documented 2-second pause, every list of
    // that kind reads its rows again and, for id > 0, makes that record current.
    void SyncWithDB(int32_t id, int32_t tipo);

    LinkViewObject* posto(int indice) const { return posti_.at(static_cast<size_t>(indice)); }

private:
    SyncViewManager() = default;
    std::array<LinkViewObject*, kNumeroPosti> posti_{};
};
