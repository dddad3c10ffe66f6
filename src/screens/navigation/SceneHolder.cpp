/*
 * Maps each screen value to its name; a value outside the enum, as a cast could give, yields "?".
 */
#include "screens/navigation/SceneHolder.h"

const char* SceneHolder::Name(GameScene s) {
  switch (s) {
    case GameScene::Main:
      return "Main";
    case GameScene::Purchase:
      return "Purchase";
    case GameScene::Food:
      return "Food";
    case GameScene::Guest:
      return "Guest";
    case GameScene::Diary:
      return "Diary";
    case GameScene::Setting:
      return "Setting";
  }
  return "?";
}
