/*
 * Keeps a backdrop in step with the profile's current theme id. Awake finds the targets and binds
 * the delegate, then Listen registers it, retried each Update until registration succeeds. Each id
 * that arrives is looked up in the theme list and its sprite goes to whichever targets exist.
 */
#include "gameplay/playfield/background_changed.h"

#include "data/data_manager.h"
#include "data/player_statistics.h"

namespace twofold {

void BackgroundChanged::Awake() {
    if (!render) render = GetComponent<engine::SpriteRenderer>();
    if (!image) image = GetComponent<engine::Image>();
    // Kept as a member so that OnDisable removes the same delegate that Listen registered.
    listener_ = engine::Delegate<void(std::string)>::Bind(this, &BackgroundChanged::OnField);
}

void BackgroundChanged::OnChanged(const std::string& id) {
    const BackgroundDatas& list = data ? *data : BackgroundDatas::Active();
    const auto sprite = list.GetBackgroundById(id);
    // Happens only for an empty list, as an unknown id yields the first theme; the old sprite then
    // stays.
    if (!sprite) return;
    if (engine::SpriteRenderer* r = render.Get()) r->sprite = *sprite;
    if (engine::Image* i = image.Get()) i->sprite = *sprite;
}

void BackgroundChanged::OnEnable() {
    Listen();
}

// The profile is made by the start-up step, which may come after this object wakes.
void BackgroundChanged::Update() {
    if (!listening_) Listen();
}

void BackgroundChanged::Listen() {
    if (PlayerStatistics* profile = DataManager::playerStatistics())
        listening_ = profile->RegisterListener<std::string>(PlayerStatisticsIds::CURRENTBG, listener_, true);
}

void BackgroundChanged::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (PlayerStatistics* profile = DataManager::playerStatistics())
        profile->RemoveListener<std::string>(PlayerStatisticsIds::CURRENTBG, listener_);
}

}  // namespace twofold
