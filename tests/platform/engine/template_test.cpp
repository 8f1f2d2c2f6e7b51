/*
 * Follows templates from JSON text to live objects: loading and caching, spawning, cloning,
 * nesting and the errors for broken input. A load yields a shared prototype, and Instantiate
 * copies its tree and points inner references at the copy. The reflected names of the test
 * components are what the JSON keys, authored event calls and host calls are matched against.
 * Failures come back as null or false with a line in the host's log, so most error tests check
 * both.
 */
#include <fstream>

#include "engine_fixture.h"
#include "platform/engine/reflection.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"
#include "tests/support/case_name.h"
#include "tests/support/deep_json.h"

namespace tamsolo::test {
namespace {

// Goes through each kind of value a template can hold, plain fields, references and authored event
// calls, on one spawned copy.
TEST_F(EngineTest, TemplateFieldsReferencesAndEventsResolveOnLoad) {
    GameObject* panel = host->Spawn("T/Panel");
    ASSERT_NE(panel, nullptr);
    auto* probe = panel->GetComponent<Probe>();
    GameObject* leaf = panel->Find("Inner/Leaf");
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->buddy.get(), leaf);  // remapped into this copy, not the prototype
    EXPECT_EQ(probe->other.get(), leaf->GetComponent<Probe>());
    EXPECT_EQ(panel->transform()->localPosition(), glm::vec3(1, 2, 0));

    // Authored calls run in order, then run-time listeners in the order added.
    std::vector<std::string> order;
    // The count is read when the listener runs, not when it is added. Seeing 1 proves that the
    // authored calls, which raise it from 0, came first.
    probe->pressed.AddListener(
        [&] { order.push_back("first listener sees count " + std::to_string(probe->count)); });
    probe->pressed.AddListener([&] { order.push_back("second"); });
    probe->pressed.Invoke();
    // An authored call can reach a component on another object: the leaf's probe changed along
    // with the panel's own.
    EXPECT_EQ(leaf->GetComponent<Probe>()->count, 5);
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first listener sees count 1", "second"}));

    probe->changed.Invoke(0.75f);  // a call without "arg" receives the event's value
    EXPECT_FLOAT_EQ(probe->lastValue, 0.75f);
}

TEST_F(EngineTest, CloningALiveSubtreeRemapsInsideAndKeepsOutside) {
    GameObject* outside = world().CreateObject("Outside");
    GameObject* column = world().CreateObject("Column");
    // A child of the column and so part of what is cloned, while "Outside" is not. The two
    // references below cover one case each.
    GameObject* cell = world().CreateObject("Cell", column);
    auto* probe = column->AddComponent<Probe>();
    probe->buddy = cell;
    // Has no counterpart in the copy, so the clone must go on pointing at this very component.
    probe->other = outside->AddComponent<Probe>();
    probe->count = 7;
    probe->pressed.AddListener([] {});

    GameObject* copy = Instantiate(column);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Column(Clone)");
    auto* copied = copy->GetComponent<Probe>();
    EXPECT_EQ(copied->count, 7);
    EXPECT_EQ(copied->buddy.get(), copy->Find("Cell"));
    // Guards against a copy that still points into its source, where a change through the clone
    // would reach the original cell.
    EXPECT_NE(copied->buddy.get(), cell);
    EXPECT_EQ(copied->other.get(), outside->GetComponent<Probe>());
    EXPECT_EQ(copied->pressed.listenerCount(), 0u);  // run-time listeners are not part of a copy
}

TEST_F(EngineTest, SpawningACachedTemplateReadsTheFileOnce) {
    auto first = Resources::Load<Template>("T/Panel");
    auto second = Resources::Load<Template>("T/Panel");
    // Equal pointers show that the second load was answered with the same prototype.
    EXPECT_EQ(first, second);
    GameObject* a = Instantiate(first);
    GameObject* b = Instantiate(first);
    // Makes four numbers in a. If the copies shared the vector, b would show four as well instead
    // of its three.
    a->GetComponent<Probe>()->numbers.push_back(4);
    EXPECT_EQ(b->GetComponent<Probe>()->numbers.size(), 3u);  // copies share nothing mutable
}

// One broken template. `what` names the test and labels its failures, and expectedInError is a
// piece of text that the logged error must contain.
struct BadCase {
    const char* what;
    std::string text;
    const char* expectedInError;
};

class BadTemplateTest : public EngineTest, public ::testing::WithParamInterface<BadCase> {};

// Writes the broken text to a file of its own and loads it the usual way, so the error has to name
// the file as well as the cause.
TEST_P(BadTemplateTest, IsOneClearErrorAndCountsAsMissing) {
    const BadCase c = GetParam();
    auto dir = std::filesystem::temp_directory_path() / ("tamsolo-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Menues");
    std::ofstream(dir / "Menues" / "Broken.json") << c.text;
    // From here on resource paths are looked up in the temporary folder, which is why
    // "Menues/Broken" finds the file just written.
    Resources::SetRoot(dir);

    EXPECT_EQ(Resources::Load<Template>("Menues/Broken"), nullptr) << c.what;
    EXPECT_TRUE(host->log().Contains("Menues/Broken.json", Log::Level::Error)) << c.what;
    EXPECT_TRUE(host->log().Contains(c.expectedInError, Log::Level::Error)) << c.what;

    // Drops the load's errors, so the next check sees what the spawn attempt logs.
    host->log().Clear();
    // The failed load hands Instantiate a null template; it must answer with null and an error,
    // not crash.
    EXPECT_EQ(Instantiate(Resources::Load<Template>("Menues/Broken")), nullptr);
    EXPECT_TRUE(host->log().Contains("nothing was spawned", Log::Level::Error));
    host->Step();  // the program goes on
    std::filesystem::remove_all(dir);
}

// Two cases look alike but fail at different stages: 1e39 is a valid double but lies above the
// largest float, about 3.4e38, so the field refuses it; 1e99999 is too large even for a double, so
// the text is refused as JSON. Where an error is tied to an object, it carries the path from the
// template's root, such as "P/Q" for the child Q of P.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadCase{"not JSON", "{\"name\": \"Popup\", ", "not valid JSON"},
        BadCase{"unknown component", R"({"name": "Popup", "components": [{"type": "Nope"}]})", "Nope"},
        BadCase{
            "unknown field",
            R"({"name": "P", "children": [{"name": "Q", "components": [{"type": "Probe", "colour": 1}]}]})",
            "P/Q: Probe has no field \"colour\""},
        BadCase{"wrong type", R"({"name": "P", "components": [{"type": "Probe", "count": "three"}]})",
                "expected an integer"},
        BadCase{"number past a float", R"({"name": "P", "components": [{"type": "Probe", "speed": 1e39}]})",
                "number out of range"},
        BadCase{
            "a field's value nested 150,000 deep",
            R"({"name": "P", "components": [{"type": "Probe", "count": )" + test::DeepJson(150000) + "}]}",
            "nested deeper than 64 levels"},
        BadCase{"number past a double",
                R"({"name": "P", "components": [{"type": "Probe", "speed": 1e99999}]})", "not valid JSON"},
        BadCase{"missing reference",
                R"({"name": "P", "components": [{"type": "Probe", "buddy": {"ref": "Gone/Away"}}]})",
                "Gone/Away"},
        BadCase{
            "unknown method",
            R"({"name": "P", "components": [{"type": "Probe", "pressed": [{"component": "Probe", "method": "Fly"}]}]})",
            "no bound method \"Fly\""},
        BadCase{"rect without a UI layer", R"({"name": "P", "rect": {}})", "needs the UI layer"},
        BadCase{"children not an array", R"({"name": "P", "children": {"name": "Q"}})",
                "P: \"children\" must be an array"},
        BadCase{"components not an array", R"({"name": "P", "children": [{"name": "Q", "components": {}}]})",
                "P/Q: \"components\" must be an array"},
        BadCase{
            "argument of the wrong kind",
            R"({"name": "P", "components": [{"type": "Probe", "pressed": [{"component": "Probe", "method": "Add", "arg": "x"}]}]})",
            "expected an integer"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return CaseName(param.param.what); });

// The engine knows no UI type: a "rect" makes whatever transform type the layer above registered.
TEST_F(EngineTest, RectMakesTheRegisteredTransformTypeWithItsFields) {
    // Local to this test: a Transform with one bound field is enough to stand in for what a UI
    // layer would register.
    struct PlaceRect : Transform {
        static void describe(Type<PlaceRect>& t) { t.field("width", &PlaceRect::width); }
        float width = 0;
    };
    Template::SetRectType(&TypeOf<PlaceRect>());
    auto made = Template::Parse(
        std::string(R"({"name": "P", "children": [{"name": "Q", "rect": {"width": 5}}]})"), "rect");
    // Reset before the first ASSERT, because a failing ASSERT returns at once and would skip it.
    // The case "rect without a UI layer" depends on no type being set.
    Template::SetRectType(nullptr);
    ASSERT_NE(made, nullptr);
    auto* rect = dynamic_cast<const PlaceRect*>(made->root()->Find("Q")->transform());
    ASSERT_NE(rect, nullptr);
    // The cast alone would also accept a class derived from PlaceRect; this pins the exact
    // reflected type.
    EXPECT_EQ(&rect->type(), &TypeOf<PlaceRect>());
    EXPECT_FLOAT_EQ(rect->width, 5);
    // The root has no "rect" key and so keeps an ordinary transform, even though the type was
    // registered while it was parsed.
    EXPECT_EQ(dynamic_cast<const PlaceRect*>(made->root()->transform()), nullptr);
}

// A path that climbs out with ".." and an absolute path both have to be refused.
TEST_F(EngineTest, ResourcePathsCannotLeaveTheAssetFolder) {
    EXPECT_EQ(Resources::Load<Template>("../engine/assets/T/Panel"), nullptr);
    EXPECT_EQ(Resources::Load<Template>("/etc/passwd"), nullptr);
    EXPECT_TRUE(host->log().Contains("leaves the asset folder", Log::Level::Error));
}

TEST_F(EngineTest, HostCallsBoundMethodsByPath) {
    host->Spawn("T/Panel");
    // The spawned object is found under its clone name, not under the template's name. The
    // argument has to fit the bound parameter: 3 suits Add(int), while "x" below does not and the
    // call returns false.
    EXPECT_TRUE(host->Call("Panel(Clone)", "Probe", "Add", 3));
    EXPECT_TRUE(host->Call("Panel(Clone)", "Probe", "Rename", "renamed"));
    auto* probe = host->Find("Panel(Clone)")->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->id, "renamed");
    EXPECT_FALSE(host->Call("Panel(Clone)", "Probe", "Add", "x"));
    // An object that cannot be found also gives false.
    EXPECT_FALSE(host->Call("Nowhere", "Probe", "Bump"));
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

// Left and Right carry different settings, and neither may leak into the other: Left is moved to x
// = -5, while Right is inactive, has a Badge and carries one Quiet on its root.
TEST_F(EngineTest, NestedTemplatesCopyTheirTreeAndTakeTheKeysWrittenBeside) {
    GameObject* board = host->Spawn("T/Board");
    ASSERT_NE(board, nullptr);
    GameObject* left = board->Find("Left");
    GameObject* right = board->Find("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->transform()->localPosition(), glm::vec3(-5, 0, 0));
    EXPECT_FALSE(right->activeSelf());
    EXPECT_NE(right->Find("Badge"), nullptr);
    EXPECT_EQ(right->GetComponents<Quiet>().size(), 1u);  // the extra one on the copy's root
    // References inside each copy point into that copy; the outer template reaches into a copy too.
    EXPECT_EQ(left->GetComponent<Probe>()->buddy.get(), left->Find("Face"));
    EXPECT_EQ(right->GetComponent<Probe>()->buddy.get(), right->Find("Face"));
    // Here the reference starts outside the nested copy, so it can be resolved only once Right's
    // tree is in place.
    EXPECT_EQ(board->GetComponent<Probe>()->buddy.get(), right->Find("Face"));
}

// Loading a template loads those it includes, so without this refusal the load would go round
// without end.
TEST_F(EngineTest, ATemplateThatIncludesItselfIsRefused) {
    EXPECT_EQ(Resources::Load<Template>("T/Loop"), nullptr);
    EXPECT_TRUE(host->log().Contains("includes itself", Log::Level::Error));
}

}  // namespace
}  // namespace tamsolo::test
