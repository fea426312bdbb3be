// A view model with "TestInt", "TestFloat" and "TestString", each bound by name to a text of the
// sample; "Change" steps all three and the texts follow through the bindings.
#include <string>

#include "binding/data_binding.h"
#include "binding/property_table.h"
#include "binding/view_model.h"
#include "engine/canvas/graphic.h"
#include "engine/core/scene.h"
#include "locale/message.h"
#include "tools/samples/sample_scenes.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::tools {
namespace {

namespace W = Kelvor::UI::Widgets;
namespace B = Kelvor::MVVM::Binding;

// Each setter stores the value and then announces the property by name; a binding with that name
// as its source carries it to a BoundText. The names are plain strings repeated in the table, the
// announcements and the builder, so a rename has to reach all of them.
class TestViewModel : public Kelvor::MVVM::ViewModel::ComponentViewModel, public B::IBindable {
  public:
    const B::PropertyTable& Properties() const override {
        // Built on the first call and shared by all instances, which works because it is given
        // member pointers and no object.
        static const B::PropertyTable table =
            B::PropertyTable::Of<TestViewModel>()
                .Property("TestInt", &TestViewModel::testInt, &TestViewModel::set_testInt)
                .Property("TestFloat", &TestViewModel::testFloat, &TestViewModel::set_testFloat)
                .Property("TestString", &TestViewModel::testString, &TestViewModel::set_testString);
        return table;
    }
    std::string BindingName() const override { return gameObject()->name(); }

    int32_t testInt() const { return testInt_; }
    float testFloat() const { return testFloat_; }
    std::string testString() const { return testString_; }
    void set_testInt(int32_t v) {
        // Stored before it is announced, so a listener that reads the property back gets the new
        // value. An equal value is announced too.
        testInt_ = v;
        NotifyPropertyChanged("TestInt");
    }
    void set_testFloat(float v) {
        testFloat_ = v;
        NotifyPropertyChanged("TestFloat");
    }
    void set_testString(std::string v) {
        testString_ = std::move(v);
        NotifyPropertyChanged("TestString");
    }

    // The bindings copy only on a change: announce the first values once they listen.
    void Start() override {
        NotifyPropertyChanged("TestInt");
        NotifyPropertyChanged("TestFloat");
        NotifyPropertyChanged("TestString");
    }
    void Step() {
        // The integer goes first because the string is made from it: the first call gives 1, 0.5
        // and "changed 1 times", the second 2, 1.0 and "changed 2 times".
        set_testInt(testInt_ + 1);
        set_testFloat(testFloat_ + 0.5f);
        set_testString("changed " + std::to_string(testInt_) + " times");
    }

  private:
    int32_t testInt_ = 0;
    float testFloat_ = 0;
    std::string testString_ = "unchanged";
};

// A text a binding can write to, with the property's name before the value.
class BoundText : public engine::Component, public B::IBindable {
  public:
    engine::Ref<engine::Text> label;
    std::string caption;

    const B::PropertyTable& Properties() const override {
        static const B::PropertyTable table =
            B::PropertyTable::Of<BoundText>().Property("text", &BoundText::text, &BoundText::set_text);
        return table;
    }
    std::string BindingName() const override { return gameObject()->name(); }
    std::string text() const { return text_; }
    void set_text(std::string v) {
        // Keeps the bare value, so text() returns "3" while the label reads "TestInt: 3".
        text_ = std::move(v);
        if (engine::Text* t = label.Get()) t->text = caption + ": " + text_;
    }

  private:
    std::string text_;
};

}  // namespace

void BuildTestViewModel(engine::Transform* area) {
    // Lives until the function returns, so it spans both the adding of the components and the
    // setting of their fields.
    engine::Scene::ConstructionScope scope(engine::Scene::RequireActive());
    auto* vm = area->gameObject()->AddComponent<TestViewModel>();
    const char* names[] = {"TestInt", "TestFloat", "TestString"};
    float y = 250;
    // One row per property, at y 250, 140 and 30. The name serves as caption and binding source
    // alike; a row shows "TestInt: -" until its first value arrives.
    for (const char* name : names) {
        engine::Text* text = W::MakeText(area, name, locale::Untranslated(std::string(name) + ": -"), 56,
                                         engine::Color::White(), {900, 90}, {0, y});
        auto* target = text->gameObject()->AddComponent<BoundText>();
        target->label = text;
        target->caption = name;
        auto* binding = text->gameObject()->AddComponent<B::DataBinding>();
        binding->componentViewModel = vm;
        binding->srcName = name;
        binding->targetView = target;
        // Has to match the property name in BoundText's table.
        binding->dstName = "text";
        y -= 110;
    }
    engine::Button* change =
        W::MakeButton(area, "changeButton", locale::Untranslated("Change"), {340, 120}, {0, -300});
    engine::Ref<TestViewModel> ref(vm);
    change->onClick.Add([ref] {
        if (TestViewModel* m = ref.Get()) m->Step();
    });
}

}  // namespace twofold::tools
