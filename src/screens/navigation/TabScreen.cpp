/*
 * Start finds the TabCanvasChild beside this component and slides in the title bar, if set.
 */
#include "screens/navigation/TabScreen.h"

#include "engine/Object.h"
#include "screens/navigation/TabCanvasChild.h"
#include "widgets/TitlebarSlider.h"

void TabScreen::Start() {
  tabCanvasChild = object().GetComponent<TabCanvasChild>();
  if (titleSlider) titleSlider->SlideIn();
}
