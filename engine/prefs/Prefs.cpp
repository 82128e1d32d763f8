/*
 * Routes static preference calls to the one PrefStore installed with Use(), kept as a raw pointer
 * in a single static State. Reads and writes fetch the store afresh through Store(), so a newly
 * installed store serves the very next call.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

struct State {
    PrefStore* store = nullptr;
    bool reported = false;  // the missing store was logged
};

// Built on first call, so static initialisers in other source files can reach it at any time.
State& Installed() {
    static State state;
    return state;
}

}  // namespace

// Resets the reported flag as well, so after Use(nullptr) the next access logs the error again.
// The caller must uninstall the store before destroying it, or this pointer dangles.
void Prefs::Use(PrefStore* store) { Installed() = State{store, false}; }

PrefStore* Prefs::Current() { return Installed().store; }

// Current() bypasses this check, so probing for a store doesn't use up the single log message.
PrefStore* Prefs::Store() {
    State& s = Installed();
    if (!s.store && !s.reported) {
        s.reported = true;
        Log::Error("Preferences used with no store installed: reads give defaults and writes are dropped");
    }
    return s.store;
}

int Prefs::GetInt(std::string_view key, int def) {
    PrefStore* s = Store();
    return s ? s->GetInt(key, def) : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
    PrefStore* s = Store();
    return s ? s->GetFloat(key, def) : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    PrefStore* s = Store();
    return s ? s->GetString(key, def) : std::string(def);
}

void Prefs::SetInt(std::string_view key, int v) {
    if (PrefStore* s = Store()) s->SetInt(key, v);
}

void Prefs::SetFloat(std::string_view key, float v) {
    if (PrefStore* s = Store()) s->SetFloat(key, v);
}

void Prefs::SetString(std::string_view key, std::string_view v) {
    if (PrefStore* s = Store()) s->SetString(key, v);
}

bool Prefs::HasKey(std::string_view key) {
    PrefStore* s = Store();
    return s && s->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    if (PrefStore* s = Store()) s->DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (PrefStore* s = Store()) s->DeleteAll();
}

std::vector<PrefStore::Entry> Prefs::All() {
    PrefStore* s = Store();
    return s ? s->All() : std::vector<PrefStore::Entry>{};
}

}  // namespace eng
