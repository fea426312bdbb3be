// Bindings by name: each direction, conversion between property types, names that are not in a
// table (logged, no crash), notifications of other properties, and unbinding when disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "binding/data_binding.h"
#include "binding/property_table.h"
#include "engine/log/log.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace Kelvor::MVVM::Binding;  // NOLINT(google-build-using-namespace)

// The setters store without notifying, unlike those of a model that announces itself. Tests can so
// change a value and announce it as two separate steps, and see which of them moves the target.
class Model : public Kelvor::MVVM::ViewModel::ComponentViewModel, public IBindable {
  public:
    float process() const { return process_; }
    void set_process(float v) { process_ = v; }
    int32_t level() const { return level_; }
    void set_level(int32_t v) { level_ = v; }
    const PropertyTable& Properties() const override {
        static const PropertyTable table = PropertyTable::Of<Model>()
                                               .Property("process", &Model::process, &Model::set_process)
                                               .Property("level", &Model::level, &Model::set_level);
        return table;
    }
    std::string BindingName() const override { return "Model"; }

  private:
    float process_ = 0;
    int32_t level_ = 0;
};

// Has two ways to change the text: set_text, which the table uses for writes by a binding, is
// silent, while Edit plays the user and raises onEdited. A write from the source therefore does
// not come back as an edit.
class Label : public engine::Component, public IBindable {
  public:
    engine::ListenerList<std::string> onEdited;
    const std::string& text() const { return text_; }
    void set_text(const std::string& t) { text_ = t; }
    void Edit(const std::string& t) {
        // Stored before the event, so a listener finds the same text in the property as in the
        // argument.
        text_ = t;
        onEdited.Invoke(t);
    }
    const PropertyTable& Properties() const override {
        // The Event entry makes onEdited reachable by its name, which is how dstChangedEventName
        // refers to it.
        static const PropertyTable table = PropertyTable::Of<Label>()
                                               .Property("text", &Label::text, &Label::set_text)
                                               .Event("onEdited", &Label::onEdited);
        return table;
    }
    std::string BindingName() const override { return "Label"; }

  private:
    std::string text_;
};

// Only lines of level Error are collected. All bindings of a test share the one model and the one
// label, so a binding left active also reacts to later steps.
class DataBindingTest : public engine_test::SceneTest {
  protected:
    std::vector<std::string> errors;
    uint64_t token = 0;
    Model* model = nullptr;
    Label* label = nullptr;

    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        token = engine::Debug::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
        model = engine::GameObject::Create("model")->AddComponent<Model>();
        label = engine::GameObject::Create("label")->AddComponent<Label>();
    }
    void TearDown() override {
        engine::Debug::RemoveListener(token);
        engine::Debug::SetConsoleEnabled(true);
    }
    DataBinding* Bind(BindingMode mode, const std::string& src, const std::string& dst,
                      const std::string& event = "") {
        // The mode, names and endpoints are set only after AddComponent, and the tests look at the
        // binding right after this returns, so the scope has to cover the assignments too.
        engine::Scene::ConstructionScope scope(scene);
        auto* b = engine::GameObject::Create("binding")->AddComponent<DataBinding>();
        b->mode = mode;
        b->componentViewModel = model;
        b->srcName = src;
        b->targetView = label;
        b->dstName = dst;
        b->dstChangedEventName = event;
        return b;
    }
};

TEST_F(DataBindingTest, OneWayCopiesAtTheNotificationOfThatPropertyOnly) {
    // Set before binding, so the starting copy differs from the default 0. The fractions 0.125,
    // 0.5 and 0.25 are exact in binary, which keeps their text short.
    model->set_process(0.125f);
    DataBinding* b = Bind(BindingMode::OneWay, "process", "text");
    EXPECT_TRUE(b->IsBound());
    EXPECT_EQ(label->text(), "0.125") << "the target starts from the source's value";
    model->set_process(0.5f);
    EXPECT_EQ(label->text(), "0.125") << "nothing more is pushed until the source announces a change";
    // The process value already differs from the label here, so a binding that ignored the name
    // would show "0.5" too early.
    model->NotifyPropertyChanged("level");
    EXPECT_EQ(label->text(), "0.125");
    model->NotifyPropertyChanged("process");
    EXPECT_EQ(label->text(), "0.5") << "a float written to a text property as its text";
    label->Edit("0.9");
    EXPECT_EQ(model->process(), 0.5f) << "one way only";

    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->IsBound());
    // Both the change and its notification happen while unbound, so the label keeps "0.9"; only
    // the copy made on binding again can bring in 0.25.
    model->set_process(0.25f);
    model->NotifyPropertyChanged("process");
    EXPECT_EQ(label->text(), "0.9");
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(b->IsBound());
    EXPECT_EQ(label->text(), "0.25") << "binding again catches up with what changed meanwhile";
    // Overwrites the label so that the next notification has something to correct, which proves
    // the subscription is back and not just the starting copy.
    label->Edit("0.9");
    model->NotifyPropertyChanged("process");
    EXPECT_EQ(label->text(), "0.25");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataBindingTest, TwoWayAndOneWayToSourceFollowTheTargetsEvent) {
    DataBinding* both = Bind(BindingMode::TwoWay, "level", "text", "onEdited");
    model->set_level(3);
    model->NotifyPropertyChanged("level");
    EXPECT_EQ(label->text(), "3");
    label->Edit("42");
    EXPECT_EQ(model->level(), 42) << "text converted to the integer property";
    // Needed before the second half as well: the next binding listens to the same event of the
    // same label.
    both->gameObject()->SetActive(false);  // its target listener goes with it
    label->Edit("7");
    EXPECT_EQ(model->level(), 42);

    // The process is still 0 here, so a starting copy from the source would replace this text.
    label->Edit("0.5");
    Bind(BindingMode::OneWayToSource, "process", "text", "onEdited");
    EXPECT_EQ(label->text(), "0.5") << "a binding toward the source leaves the target as it is";
    label->Edit("0.75");
    EXPECT_FLOAT_EQ(model->process(), 0.75f);
    model->NotifyPropertyChanged("process");
    EXPECT_EQ(label->text(), "0.75");

    // The level binding is inactive by now, so the error comes from the process binding. The
    // logged name is that of the GameObject made in Bind.
    label->Edit("not a number");  // cannot become the integer or the float: logged, left alone
    EXPECT_FLOAT_EQ(model->process(), 0.75f);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Data binding error in: binding");
}

TEST_F(DataBindingTest, NamesThatAreNotInATableAreLoggedAndLeaveItUnbound) {
    struct Case {
        std::string src, dst, event;
        BindingMode mode;
        std::string error;
    } cases[] = {
        {"proces", "text", "", BindingMode::OneWay, "Error finding property proces on object: Model"},
        {"process", "txt", "", BindingMode::OneWay, "Error finding property txt on object: Label"},
    };
    for (const Case& c : cases) {
        errors.clear();
        DataBinding* b = Bind(c.mode, c.src, c.dst, c.event);
        EXPECT_FALSE(b->IsBound()) << c.error;
        ASSERT_FALSE(errors.empty());
        // The first error is compared and more may follow it, so the count is left open.
        EXPECT_EQ(errors.front(), c.error);
        model->NotifyPropertyChanged("process");  // no crash
    }
    errors.clear();
    // The source property and the target property are both valid here; only the event name is
    // unknown.
    DataBinding* b = Bind(BindingMode::TwoWay, "process", "text", "onChanged");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "Cannot find event onChanged at Label");
    model->set_process(2);
    model->NotifyPropertyChanged("process");
    EXPECT_EQ(label->text(), "2") << "the source side still works";

    errors.clear();
    // The new null takes effect through the switch off and on, since enabling is what makes the
    // binding look at its fields again.
    b->componentViewModel = nullptr;
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "Binding Error | ViewModel null for Property process");
}

TEST(PropertyValueTest, Conversions) {
    EXPECT_EQ(ConvertTo(PropertyValue(0.5f), PropertyType::String), PropertyValue(std::string("0.5")));
    EXPECT_EQ(ConvertTo(PropertyValue(true), PropertyType::String), PropertyValue(std::string("True")));
    // Rounded to the nearest integer; cutting off the fraction would give 2.
    EXPECT_EQ(ConvertTo(PropertyValue(2.6f), PropertyType::Int), PropertyValue(int32_t{3}));
    EXPECT_EQ(ConvertTo(PropertyValue(int32_t{0}), PropertyType::Bool), PropertyValue(false));
    EXPECT_EQ(ConvertTo(PropertyValue(std::string("1e3")), PropertyType::Float), PropertyValue(1000.0f));
    // A failed conversion is an empty result. This text is a valid number, but far above
    // 2147483647, the largest int32_t.
    EXPECT_FALSE(ConvertTo(PropertyValue(std::string("1e30")), PropertyType::Int).has_value());
    // The whole text has to be a number; the leading 12 is not taken on its own.
    EXPECT_FALSE(ConvertTo(PropertyValue(std::string("12abc")), PropertyType::Int).has_value());
    // Refused although the C library's float parsing accepts this word.
    EXPECT_FALSE(ConvertTo(PropertyValue(std::string("nan")), PropertyType::Float).has_value());
}

}  // namespace
