// Each gizmo class's rollup drawn as a person sees it in the command panel, compared with a
// reviewed reference picture: the layout of its template, its texts, its greying.
#include "host/ui/panel_picture.h"
#include "host/ui/window.h"

#include "tests/support/gizmo_scene.h"
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GizmoRollupPicture : public GizmoScene {
protected:
    ViewportImage PictureOf(INode* node, bool aboutOpen = false) {
        ip->SelectNode(node);
        RollupHost* panel = ip->GetCommandPanel();
        if (aboutOpen)
            for (int i = 0; i < panel->NumRollupPages(); ++i)
                if (panel->GetRollupPage(i)->closed)
                    panel->SetPageClosed(panel->GetRollupPage(i)->hwnd, false);
        PumpMessages();
        return DrawPanelPicture(*panel);
    }
};

TEST_F(GizmoRollupPicture, EachClassLooksAsReviewed) {
    ASSERT_EQ(PanelPictureProblem(), "");
    const std::pair<INode*, std::string> cases[] = {
        {boxNode, "velbox.png"},
        {cylinderNode, "velcyl.png"},
        {sphereNode, "velsphere.png"},
    };
    for (const auto& [node, name] : cases) {
        SCOPED_TRACE(name);
        ExpectLikeReferencePicture(PictureOf(node), "tests/gizmos/pictures", name);
    }
}

TEST_F(GizmoRollupPicture, TheAboutPageRolledDownShowsTheEmblem) {
    ExpectLikeReferencePicture(PictureOf(sphereNode, true), "tests/gizmos/pictures",
                               "velsphere_about.png");
}

} // namespace
