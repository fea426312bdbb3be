// The remote settings as the game sees them: the `nav_User` in use and the last stage the remote
// config manager reported; "Fetch again" runs the manager's fetch once more.
#include <map>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/routine/coroutine.h"
#include "locale/message.h"
#include "sdk/remote/remote_config_manager.h"
#include "sdk/remote/remote_setting_base.h"
#include "tools/samples/sample_scenes.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;

constexpr const char* kGameConfigs = "game_configs";

class TestRemote : public engine::Component {
  public:
    engine::Ref<engine::Text> readout;

    // Reads the settings anew each frame, so the outcome of a fetch shows up without any callback
    // from the manager.
    void Update() override {
        engine::Text* t = readout.Get();
        if (!t) return;
        // Two fallbacks: this JSON is handed in as the default for the lookup, and value_or covers
        // text that Parse turns down, so there is a settings object to print either way.
        const std::string defaults = RemoteSettingBase{}.ToJson();
        const RemoteSettingBase settings =
            RemoteSettingBase::Parse(RemoteConfigManager::TryGetValue(kGameConfigs, defaults))
                .value_or(RemoteSettingBase{});
        t->text = "nav_User: " + settings.nav_User +
                  "\nstage: " + RemoteConfigProgressName(RemoteConfigManager::lastStage) + "\nmessage: " +
                  (RemoteConfigManager::lastMessage.empty() ? "-" : RemoteConfigManager::lastMessage);
    }
    void Fetch() {
        // Presses are ignored from the moment the routine sets the flag until its Init has ended,
        // so fetches started here do not overlap.
        if (fetching_) return;
        StartCoroutine(FetchRoutine());
    }

  private:
    engine::Routine FetchRoutine() {
        fetching_ = true;
        // The same defaults the game installs at start-up.
        auto init = RemoteConfigManager::Init({{kGameConfigs, RemoteSettingBase{}.ToJson()}});
        // The routine is suspended until Init is over; clearing the flag any earlier would let a
        // second press start another Init beside this one.
        co_await std::move(init);
        fetching_ = false;
    }
    bool fetching_ = false;
};

}  // namespace

void BuildTestRemote(engine::Transform* area) {
    auto* remote = area->gameObject()->AddComponent<TestRemote>();
    auto* text = W::MakeText(area, "readout", locale::Untranslated(""), 48, engine::Color::White(),
                             {1000, 400}, {0, 120});
    text->wrap = true;
    remote->readout = text;
    engine::Button* fetch =
        W::MakeButton(area, "fetchButton", locale::Untranslated("Fetch again"), {420, 120}, {0, -300});
    // The listener checks this Ref on each press, so it may outlive the component.
    engine::Ref<TestRemote> ref(remote);
    fetch->onClick.Add([ref] {
        if (TestRemote* r = ref.Get()) r->Fetch();
    });
}

}  // namespace twofold::tools
