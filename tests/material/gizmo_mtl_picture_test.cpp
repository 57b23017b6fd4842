// The blend material's panel drawn as a person sees it in the material editor, compared with
// reviewed reference pictures: three slots on one page, and twelve paged to their second page
// with names, gizmos, a switched-off slot, an empty slot and a pick under way.
#include "host/ui/panel_picture.h"

#include "tests/material/mtl_panel_fixture.h"
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

namespace {

class GizmoMtlPicture : public MtlPanelFixture {
protected:
    ViewportImage Picture() {
        PumpMessages();
        return DrawPanelPicture(editor->GetPanel());
    }
};

TEST_F(GizmoMtlPicture, ThreeSlotsLookAsReviewed) {
    ASSERT_EQ(PanelPictureProblem(), "");
    mtl->NameSlot(1, "Moss");
    mtl->AddGizmo(sphereNode, 1);
    Open();
    ExpectLikeReferencePicture(Picture(), "tests/material/pictures", "blend_mtl_3.png");
}

TEST_F(GizmoMtlPicture, TwelveSlotsPagedLookAsReviewed) {
    ASSERT_EQ(PanelPictureProblem(), "");
    mtl->SetNumSubMtls(12);
    mtl->NameSlot(5, "Rust");
    mtl->NameSlot(6, "Lichen");
    mtl->SetSubMtl(7, nullptr);
    mtl->EnableSlot(8, FALSE);
    mtl->AddGizmo(boxNode, 5);
    mtl->AddGizmo(cylinderNode, 5);
    mtl->AddGizmo(sphereNode, 6);
    Sub(6)->SetDiffuse(Color(0.8f, 0.45f, 0.1f), 0);
    Open();
    ASSERT_EQ(Run("scroll 1062 page-down\nclick 1003"), "");
    ExpectLikeReferencePicture(Picture(), "tests/material/pictures", "blend_mtl_12.png");
}

} // namespace
