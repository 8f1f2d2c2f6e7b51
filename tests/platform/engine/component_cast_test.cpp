#include <functional>
#include <memory>
#include <string>

#include "engine_fixture.h"
#include "tests/support/case_name.h"

namespace tamsolo::test {
namespace {

// A second base that is not a component, so its part of a Widget lies at an offset from the start.
struct Handler {
    virtual ~Handler() = default;
    virtual int Handle() = 0;
};

class BaseWidget : public Component {
public:
    int size = 1;
};

class Widget : public BaseWidget, public Handler {
public:
    int Handle() override { return handled; }
    int handled = 7;
};

// Never registered: added as an object, so its type on record is Component's.
class LocalWidget : public Widget {
public:
    LocalWidget() { handled = 9; }
};

class Plain : public Component {};

struct CastCase {
    const char* what;
    std::function<Component*(GameObject&)> add;
    int handled;  // what Handle() answers through the cast, 0 when it is not a Handler
};

class ComponentCastTest : public EngineTest, public ::testing::WithParamInterface<CastCase> {};

// Every answer, asked twice (before and after the type remembers it), is dynamic_cast's.
TEST_P(ComponentCastTest, AnswersAsDynamicCastDoes) {
    const CastCase& c = GetParam();
    GameObject* object = world().CreateObject(c.what);
    object->AddComponent<Plain>();  // one before it, so lookups walk past a miss
    Component* added = c.add(*object);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first cast" : "remembered");
        EXPECT_EQ(ComponentCast<Widget>(added), dynamic_cast<Widget*>(added));
        EXPECT_EQ(ComponentCast<BaseWidget>(added), dynamic_cast<BaseWidget*>(added));
        EXPECT_EQ(ComponentCast<Plain>(added), dynamic_cast<Plain*>(added));
        EXPECT_EQ(ComponentCast<LocalWidget>(added), dynamic_cast<LocalWidget*>(added));
        Handler* handler = ComponentCast<Handler>(added);
        ASSERT_EQ(handler, dynamic_cast<Handler*>(added));
        EXPECT_EQ(handler ? handler->Handle() : 0, c.handled);
        EXPECT_EQ(object->GetComponent<Handler>(), handler);
        EXPECT_EQ(object->GetComponent<BaseWidget>(), dynamic_cast<BaseWidget*>(added));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Components, ComponentCastTest,
    ::testing::Values(
        CastCase{"a widget, by its type",
                 [](GameObject& o) -> Component* { return o.AddComponent<Widget>(); }, 7},
        CastCase{"a base widget", [](GameObject& o) -> Component* { return o.AddComponent<BaseWidget>(); },
                 0},
        CastCase{"an unregistered subclass",
                 [](GameObject& o) { return o.AddComponent(std::make_unique<LocalWidget>()); }, 9},
        CastCase{"a widget added as an object",
                 [](GameObject& o) { return o.AddComponent(std::make_unique<Widget>()); }, 7},
        CastCase{"the transform", [](GameObject& o) -> Component* { return o.transform(); }, 0}),
    [](const auto& param) { return CaseName(param.param.what); });

}  // namespace
}  // namespace tamsolo::test
