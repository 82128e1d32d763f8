#pragma once
// What skins, weapons and aims share: a coin price, the collect points needed before the item can be
// unlocked, and its stored state. One preference key per item (its id name) holds both: an integer of points
// (or percent in coins mode) while locked, the text "True" once unlocked. Nothing is cached: every call reads
// the store.
#include "engine/resources/AssetReader.h"

#include <string>

namespace vorn {

class ICoinWallet;

class UnlockableData {
public:
    static constexpr const char* kTrue = "True";
    static constexpr const char* kFalse = "False";
    static constexpr int kFullProgression = 100;

    std::string name;  // the asset's name; the catalogues are sorted by it

    virtual ~UnlockableData() = default;

    int CollectCount() const { return collectCount; }
    int Price() const { return price; }

    virtual int GetId() const = 0;
    // The id's enumeration name, e.g. "Ghost": the item's preference key.
    virtual std::string GetIdString() const = 0;
    virtual const std::string& GetName() const = 0;
    // Icon and template are referred to by name; an empty template name means none.
    virtual const std::string& GetSprite() const = 0;
    virtual const std::string& GetPrefab() const = 0;
    virtual bool IsUnlocked() const = 0;
    // Makes the item the active one of its kind, whatever its unlock state.
    virtual void SetChoosed() = 0;

    virtual void Lock();
    virtual void Unlock();
    virtual bool ReadyToUnlock() const;
    virtual int GetCollectedPoint() const;
    virtual void AddCollectPoint(int delta);
    virtual int GetProgression() const;
    // Capped at 100 percent; no lower bound.
    virtual void AddProgression(int progression);
    // Pays `price` from the wallet, unlocks and equips the item; does nothing when the balance is short.
    virtual void Buy(ICoinWallet& wallet);

    // The remote switch between the two ways of earning items (off: collect points, on: coins).
    static bool OnlyCoinsCurrency();

protected:
    // Reads the shared fields; each kind reads its own after these.
    void ReadBase(const eng::AssetReader& r);
    // The stored flag, with the default item always unlocked.
    bool StoredUnlocked() const;
    void StoreActive(const char* activeKey) const;

    int collectCount = 0;
    int price = 0;
};

}  // namespace vorn
