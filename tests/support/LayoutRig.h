#pragma once
// The layout's inputs as the renderers make them, for the tests of the layout and its units:
// seeded random crowded pairs drawn as the image's bi-wheel or the view's.
#include <gtest/gtest.h>

#include "display/WheelLayout.h"
#include "support/CrowdingChecks.h"
#include "support/TestEnv.h"

struct TLayoutTest : ::testing::Test {
  TTestEnv env;
  TRenderRig rig;
  TTextMeasures texts;
  TPXGlyphSeparation separators[2];

  void SetUp() override {
    rig.charts.BirthChartSet()->AddChart("Crowd", "Somewhere", "1/1/2000", "12:00:00", 0, "UT", "0N0 0", "0E0 0",
                                         false, "American");
    rig.view.Sources().BaseChart = rig.image.Sources().BaseChart = rig.charts.BirthChartSet()->Items(0);
    rig.EditHtml()->InnerGlySep = "3";
    rig.EditHtml()->OuterGlySep = "3";
  }
  // The input the image's bi-wheel at the side lays out with, for a random crowded pair; the
  // image is drawn.
  TWheelLayoutInput ImageInput(TCrowdRandom &next, bool bound = true, int side = 639) {
    LoadRandomCrowd(rig, rig.driver.PXBirthChart2(), next, false);
    rig.points.PublishOuterChartPoints(rig.driver.PXBirthChart2());
    LoadRandomCrowd(rig, rig.driver.PXBirthChart1(), next);
    rig.ShowOuterRing();
    rig.EditDesign()->BiWhStyle = bound;
    rig.image.Sources().View = cvBiWheel;
    rig.EditHtml()->BiWidth = side;
    rig.image.DrawChart();
    return rig.image.LayoutInput(ImageWheel(bound), true, 3.0, 3.0);
  }
  TPXUniWheel &ImageWheel(bool bound) { return bound ? rig.image.PXBoundBiWheel() : rig.image.PXBiWheel1(); }
  // The view's bi-wheel of the pair loaded last.
  TWheelLayoutInput ViewInput() {
    rig.DrawBiView();
    return rig.view.LayoutInput(*rig.view.ActiveBiWheel(), true, 3.0, 3.0);
  }
};
