#include <string>
#include <vector>

#include "core/placeholder_screen.h"
#include "menu_steps.h"
#include "platform/ui/button.h"
#include "tests/support/case_name.h"
#include "tests/support/catalogue.h"

namespace tamsolo::test {
namespace {

// Every activity of the catalogue, reached as a child reaches it: its main-menu cell, then its sub-menu
// cell when it stands in one.
struct Reach {
    std::string name;                 ///< the activity's template, e.g. "Trace_upper_A"
    int column = 0, row = 0;          ///< its main-menu cell
    int subColumn = -1, subRow = -1;  ///< its sub-menu cell, if any
};

std::vector<Reach> AllReaches() {
    std::vector<Reach> out;
    const Json cat = Catalogue();
    const Json& rows = cat["mainMenu"]["rows"];
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const Json& e = rows[r][c];
            const Reach cell{"", static_cast<int>(c), static_cast<int>(r)};
            if (e.contains("activity")) {
                Reach a = cell;
                a.name = e["activity"].get<std::string>().substr(std::string("Activities/").size());
                out.push_back(a);
            } else if (e.contains("subMenu")) {
                const Json& names = cat["subMenus"][e["subMenu"].get<std::string>()]["activity"];
                const int n = static_cast<int>(names.size());
                const int columns = (n + 2) / 3;  // the sub-menu fills its rows in turn
                for (int i = 0; i < n; ++i) {
                    Reach a = cell;
                    a.name = names[static_cast<size_t>(i)].get<std::string>();
                    a.subRow = i / columns;
                    a.subColumn = i % columns;
                    out.push_back(a);
                }
            }
        }
    }
    return out;
}

// Moves the strip of cells along until the cell at `path` stands well inside the screen (how a drag
// reaches it is the menus' own tests' business).
void BringIntoView(AppContext& ctx, const std::string& path, const std::string& content) {
    GameObject* cell = ctx.Find(path);
    GameObject* strip = ctx.Find(content);
    if (!cell || !strip) return;
    const Rect r = cell->GetComponent<RectTransform>()->WorldRect();
    const float centre = r.x + r.width / 2;
    if (centre > 200 && centre < 1720) return;
    auto* rt = strip->GetComponent<RectTransform>();
    rt->SetAnchoredPosition(rt->anchoredPosition() + glm::vec2(960 - centre, 0));
    ctx.Frames();
}

// The clip each kind says as its first step, and the press that starts it where a press does.
std::string OpeningClip(const Json& a) {
    const std::string kind = a["kind"];
    if (kind == "Intro") return a["pages"][0]["titleSound"];
    if (kind == "Reveal") return a["startSound"];
    return a["titleSound"];
}

class CatalogueWalk : public ::testing::TestWithParam<Reach> {};

TEST_P(CatalogueWalk, OpensFromItsCellAndItsFirstStepSpeaksWithBigTargets) {
    const Reach& reach = GetParam();
    const Json cat = Catalogue();
    const Json& activity = cat["activities"]["Activities/" + reach.name];
    AppContext ctx(MenusOptions());
    StartAtConsent(ctx);
    ctx.prefs().appRated = true;  // no review popup on the way
    for (size_t n = 0; n < ctx.prefs().unlockedActivity->size(); ++n)
        (*ctx.prefs().unlockedActivity)[n] = true;
    StartMain(ctx);

    const std::string cell = CellPath(reach.column, reach.row);
    BringIntoView(ctx, cell, "MainMenu/Scroll/Viewport/Content");
    ctx.Click(cell);
    if (reach.subColumn >= 0) {
        ASSERT_TRUE(ctx.Shown("SubMenu"));
        const std::string sub = "SubMenu/Scroll/Viewport/Content/Column(Clone)[" +
                                std::to_string(reach.subColumn) + "]/Cell" + std::to_string(reach.subRow);
        BringIntoView(ctx, sub, "SubMenu/Scroll/Viewport/Content");
        ctx.Click(sub);
    }
    GameObject* root = ctx.Find(reach.name + "(Clone)");
    ASSERT_NE(root, nullptr) << reach.name << " did not open from its cell";
    EXPECT_EQ(root->GetComponentInChildren<PlaceholderScreen>(true), nullptr)
        << reach.name << " is a placeholder";

    if (activity["kind"] == "Reveal") ctx.Click(reach.name + "(Clone)/" + "PlayBtn");
    ctx.WaitSeconds(1.5f);
    const std::string opening = OpeningClip(activity);
    EXPECT_TRUE(ctx.Heard(opening)) << reach.name << " did not say " << opening;

    // Every target a finger may press is at least 120 px on the 1920x1080 reference screen.
    for (Button* button : root->GetComponentsInChildren<Button>(false)) {
        if (!button->isActiveAndEnabled()) continue;
        const Rect r = button->gameObject()->GetComponent<RectTransform>()->WorldRect();
        EXPECT_GE(std::min(r.width, r.height), 119.5f)
            << reach.name << ": " << button->gameObject()->name << " is " << r.width << "x" << r.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueWalk, ::testing::ValuesIn(AllReaches()),
                         [](const auto& param) { return CaseName(param.param.name); });

}  // namespace
}  // namespace tamsolo::test
