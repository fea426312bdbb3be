// Binding to a model picked out of a list by position: it follows the model's changes and moves
// to the new model when the list changes; a position past the end or a name that is no list is a
// warning, and a binding with nothing picked does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "binding/collection_binding.h"
#include "engine/log/log.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace Kelvor::MVVM::Binding;  // NOLINT(google-build-using-namespace)

// Setting the progress announces it in the same call, so one set_progress is enough to drive a
// binding.
class Quest : public Kelvor::MVVM::ViewModel::ObservableModel, public IBindable {
  public:
    explicit Quest(int32_t p) : progress_(p) {}
    int32_t progress() const { return progress_; }
    void set_progress(int32_t v) {
        // Stored before the notification, because a handler that reads progress() while it is
        // being notified must get the new value.
        progress_ = v;
        NotifyPropertyChanged("progress");
    }
    const PropertyTable& Properties() const override {
        // Built on the first call and shared by every Quest, so it holds member pointers and
        // nothing that belongs to one instance.
        static const PropertyTable table =
            PropertyTable::Of<Quest>().Property("progress", &Quest::progress, &Quest::set_progress);
        return table;
    }
    std::string BindingName() const override { return "Quest"; }

  private:
    int32_t progress_;
};

// Owns the models a binding picks from. Changing list announces nothing by itself; a test has to
// call NotifyPropertyChanged("quests") afterwards.
class Quests : public Kelvor::MVVM::ViewModel::ComponentViewModel, public IBindable {
  public:
    std::vector<std::unique_ptr<Quest>> list;
    // Gives out non-owning pointers in the order of list, so a position means the same in both. A
    // pointer dies with its entry: erasing from list destroys that Quest.
    std::vector<Quest*> quests() const {
        std::vector<Quest*> out;
        for (const auto& q : list) out.push_back(q.get());
        return out;
    }
    // A plain property in the same table as the collection, so that a name can exist and still not
    // be a list.
    std::string title() const { return "Daily"; }
    const PropertyTable& Properties() const override {
        static const PropertyTable table = PropertyTable::Of<Quests>()
                                               .Collection("quests", &Quests::quests)
                                               .Property("title", &Quests::title, nullptr);
        return table;
    }
    std::string BindingName() const override { return "Quests"; }
};

// The target of the bindings. Its property is text, so an integer progress of 2 has to arrive as
// "2"; it stays empty until a binding writes to it.
class Badge : public engine::Component, public IBindable {
  public:
    std::string text;
    const std::string& get() const { return text; }
    void set(const std::string& t) { text = t; }
    const PropertyTable& Properties() const override {
        static const PropertyTable table =
            PropertyTable::Of<Badge>().Property("text", &Badge::get, &Badge::set);
        return table;
    }
    std::string BindingName() const override { return "Badge"; }
};

class CollectionBindingTest : public engine_test::SceneTest {
  protected:
    std::vector<std::string> warnings;
    uint64_t token = 0;
    Quests* quests = nullptr;
    Badge* badge = nullptr;
    int registered = 0;

    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        token = engine::Debug::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning) warnings.push_back(line);
        });
        quests = engine::GameObject::Create("quests")->AddComponent<Quests>();
        quests->list.push_back(std::make_unique<Quest>(1));
        quests->list.push_back(std::make_unique<Quest>(2));
        badge = engine::GameObject::Create("badge")->AddComponent<Badge>();
    }
    // The listener captures this fixture, so it must be removed before the fixture goes away.
    void TearDown() override {
        scene.DestroyAll();
        engine::Debug::RemoveListener(token);
        engine::Debug::SetConsoleEnabled(true);
    }
    CollectionBinding* Bind(const std::string& list, int32_t index) {
        // The fields are assigned after AddComponent, yet the tests expect the outcome as soon as
        // Bind returns. The scope therefore spans both the creation and the assignments.
        engine::Scene::ConstructionScope scope(scene);
        auto* go = engine::GameObject::Create("item");
        auto* source = go->AddComponent<CollectionItemSourceViewModel>();
        source->componentViewModel = quests;
        source->scrCollection = list;
        source->index = index;
        source->OnRegister.Add([this] { ++registered; });
        auto* b = go->AddComponent<CollectionBinding>();
        b->itemSource = source;
        b->srcName = "progress";
        b->targetView = badge;
        b->dstName = "text";
        return b;
    }
};

TEST_F(CollectionBindingTest, FollowsThePickedModelAndMovesWhenTheListChanges) {
    CollectionBinding* b = Bind("quests", 1);
    ASSERT_TRUE(b->IsBound());
    // Position 0 is not the picked one: with values 1 and 2 and index 1, the badge holds "2" and
    // must not turn to "10".
    quests->list[0]->set_progress(10);
    EXPECT_EQ(badge->text, "2") << "the picked model's value from the start, not another model's";
    quests->list[1]->set_progress(5);
    EXPECT_EQ(badge->text, "5");

    // The values go from {10, 5} to {5, 7}: the picked Quest slides to position 0 and stays alive,
    // while position 1 now holds the new one.
    quests->list.erase(quests->list.begin());  // the old model at 1 is gone
    quests->list.push_back(std::make_unique<Quest>(7));
    // Until this call nothing has told the binding that position 1 means another model.
    quests->NotifyPropertyChanged("quests");
    EXPECT_TRUE(b->IsBound());
    EXPECT_EQ(badge->text, "7") << "the newly picked model's value";
    quests->list[1]->set_progress(8);
    EXPECT_EQ(badge->text, "8");
    // The earlier model still exists and still notifies, so a subscription left on it would put
    // "9" in the badge.
    quests->list[0]->set_progress(9);  // the model that was at 1 before
    EXPECT_EQ(badge->text, "8");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(CollectionBindingTest, APositionPastTheEndOrANameThatIsNoListIsAWarning) {
    struct Case {
        std::string list;
        int32_t index;
        std::string warning;
    } cases[] = {
        {"quests", 3, "Index: 3 Out Of Range: quests"},
        {"title", 0, "Cannot Find List: title"},
        {"missing", 0, "Cannot Find List: missing"},
    };
    for (const Case& c : cases) {
        // Items of earlier cases stay in the scene, so the warnings and the count start afresh for
        // each case.
        warnings.clear();
        registered = 0;
        CollectionBinding* b = Bind(c.list, c.index);
        EXPECT_FALSE(b->IsBound()) << c.warning;
        ASSERT_EQ(warnings.size(), 1u) << c.warning;
        EXPECT_EQ(warnings[0], c.warning);
        EXPECT_EQ(registered, 1) << "OnRegister is called in every case";
        // This Quest notifies, but no case got as far as picking a model, so the shared badge is
        // still empty.
        quests->list[0]->set_progress(4);
        EXPECT_EQ(badge->text, "");
    }
}

}  // namespace
