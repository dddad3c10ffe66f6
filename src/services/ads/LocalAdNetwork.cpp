/*
 * Acts as an ad network with the game's own pictures and lines: ads get ids, load after a delay on
 * an engine timer and show on an overlay under one persistent object. A banner gets its own view
 * when its load succeeds, while the interstitial and the rewarded video each reuse a full-screen
 * card built once in Awake. At most one of those two cards is up at a time, and Update runs its
 * clock, its close rule and the back key. Callers create, load and then show; an id that is no
 * longer known is ignored.
 */
#include "services/ads/LocalAdNetwork.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "data/master/InterfaceText.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdSettings.h"
#include "widgets/Layout.h"
#include "widgets/TextBoxes.h"

namespace ads {
namespace {

using engine::Log;
using engine::Object;
namespace ui = engine::ui;

// One ad's picture path and its line. The path points at a string literal and the line is owned,
// so a Creative can be copied out of its table.
struct Creative {
  const char* picture;
  std::string line;
};
using Vesk::InterfaceText;
// Read when a card is made, in the language of that moment.
std::array<Creative, 3> Banners() {
  return {{
      {"Textures/ads/banner_01",
       InterfaceText("AD_BANNER_AWAY", "The stall keeps running while you are away")},
      {"Textures/ads/banner_02",
       InterfaceText("AD_BANNER_SKEWER", "\"One more skewer, then I'll go.\"")},
      {"Textures/ads/banner_03",
       InterfaceText("AD_BANNER_GRUMBLE", "Catch every grumble before it drifts off")},
  }};
}
std::array<Creative, 2> Rectangles() {
  return {{
      {"Textures/ads/rect_01",
       InterfaceText("AD_RECT_LANTERNS",
                     "The lanterns stay lit all night.\nYour guests are waiting.")},
      {"Textures/ads/rect_02",
       InterfaceText("AD_RECT_REGULAR",
                     "\"You always know what I need.\"\nA regular, on a cold night")},
  }};
}
std::array<Creative, 2> Interstitials() {
  return {{
      {"Textures/ads/interstitial_01",
       InterfaceText("AD_CARD_AWAY",
                     "The stall keeps running\nwhile you are away.\nCome back to a full bill.")},
      {"Textures/ads/interstitial_02",
       InterfaceText("AD_CARD_GUESTS", "Nine guests, nine stories.\nWho will you meet tonight?")},
  }};
}
}  // namespace

// Walks the same tables the ads are made from, so a line added there appears here as well. The
// fixed text of the video card is not part of it.
AdCardLines CardLines() {
  AdCardLines out;
  for (const Creative& c : Banners()) out.banners.push_back(c.line);
  for (const Creative& c : Rectangles()) out.rectangles.push_back(c.line);
  for (const Creative& c : Interstitials()) out.interstitials.push_back(c.line);
  return out;
}

namespace {
using layout::Child;
using layout::kCream;
using layout::kInk;
using layout::Label;
using layout::Picture;

// The button only passes the click on; whether anything closes is up to the callback.
ui::Button* CloseButton(Object* parent, engine::Vec3 pos, std::function<void()> onClick) {
  Object* close = Child(parent, "Close", pos, {80, 80});
  Picture(close, "Textures/ui/btn_close", true);
  auto* b = close->AddComponent<ui::Button>();
  b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace

void LocalAdNetwork::Awake() {
  // A second network takes itself away before it builds anything, so the first keeps its ids,
  // cards and listeners.
  if (Instance() != this) {
    engine::Engine::Current().Destroy(this);
    return;
  }
  // The overlay is a child of this object, so keeping the object across scene changes keeps
  // banners and cards alive too.
  engine::Engine::Current().DontDestroyOnLoad(&object());
  // Ad draws have a stream of their own, derived from the engine's seed: the same seed repeats the
  // same ad draws, and drawing for ads does not advance the engine's generator.
  random_.Seed(engine::engine().random().seed() ^ 0xad5eedULL);
  Object* o = Child(&object(), "AdOverlay", {0, 0, 0}, {640, 1136});
  overlay_ = o;
  BuildCards();
}

engine::Random& LocalAdNetwork::Draws() {
  // Instance is used only once a network is known to exist; without one the engine's generator
  // serves, so callers can draw either way.
  if (IsInstance() || engine::engine().FindFirst<LocalAdNetwork>()) return Instance()->random();
  return engine::engine().random();
}

void LocalAdNetwork::Initialize(const std::string& publisherId) {
  Log::Debug("local ad network: started for publisher {}", publisherId);
}

void LocalAdNetwork::InitializeSecondNetwork() {
  Log::Debug("local ad network: the second network has nothing to start");
}

// Load results come from a timer and not from inside the Load call, so a caller has stored its id
// by the time a callback runs. The overlay must exist, which Awake sees to.
void LocalAdNetwork::Later(std::function<void()> fn) {
  engine::engine().timers().After(*overlay_, kLoadDelay, std::move(fn), true);
}

// ---- banners -------------------------------------------------------------------

LocalAdNetwork::AdId LocalAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                  AdPosition position,
                                                  std::function<void()> onLoaded,
                                                  std::function<void()> onFailedToLoad) {
  // Banners and interstitials take their ids from the same counter, so one number does not name
  // two ads. Callers keep 0 for no ad.
  const AdId id = nextId_++;
  banners_[id] = Banner{unitId, size, position, std::move(onLoaded), std::move(onFailedToLoad), {}};
  return id;
}

void LocalAdNetwork::LoadBanner(AdId id) {
  auto it = banners_.find(id);
  // Unknown ids, loads under way and banners that already have a view are left alone. A failed
  // load leaves neither mark behind, so the same banner can be loaded again.
  if (it == banners_.end() || it->second.loading || it->second.view) return;
  it->second.loading = true;
  // The id is captured and looked up again, because the entry may be erased before the timer runs.
  Later([this, id] {
    auto b = banners_.find(id);
    if (b == banners_.end()) return;  // destroyed while loading
    b->second.loading = false;
    if (AdSettings::Current().failBanner) {
      Log::Debug("local ad network: banner {} failed to load", b->second.unitId);
      if (b->second.onFailed) b->second.onFailed();
      return;
    }
    // The view is stored before onLoaded runs, so a callback that asks bannerShown already gets
    // true.
    b->second.view = MakeBannerView(b->second);
    if (b->second.onLoaded) b->second.onLoaded();
  });
}

Object* LocalAdNetwork::MakeBannerView(const Banner& b) {
  const bool rect = b.size == AdSize::kMediumRectangle;
  const engine::Vec2 size = rect ? engine::Vec2{300, 250} : engine::Vec2{320, 50};
  // The overlay is 1136 high around a centre at 0, so its bottom edge is at -568. A banner 50 high
  // is centred at -568 + 25 = -543 and sits flush with that edge; other positions use the centre.
  const float y = b.position == AdPosition::kBottom ? -568 + size.y / 2 : 0;
  Object* view = Child(overlay_.get(), rect ? "MediumRectangle" : "Banner", {0, y, 0}, size);
  // One counter runs through banners, rectangles and interstitials, and the remainder picks from
  // the table at hand. Turns 0, 1 and 2 spent on a banner, a rectangle and a banner give the first
  // banner, the second rectangle and the third banner.
  const int turn = creative_++;
  // The tables are returned by value and c refers into one of them, so both stay in locals until
  // the view is finished.
  const auto rects = Rectangles();
  const auto banners = Banners();
  const Creative& c = rect ? rects[static_cast<size_t>(turn) % rects.size()]
                           : banners[static_cast<size_t>(turn) % banners.size()];
  Picture(view, c.picture, true);
  if (rect)
    BoxedLabel(view, "Text", text_boxes::kAdRect, kInk, c.line);
  else
    BoxedLabel(view, "Text", text_boxes::kAdBanner, kCream, c.line);
  return view;
}

void LocalAdNetwork::DestroyBanner(AdId id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  if (Object* v = it->second.view.get()) engine::Destroy(v);
  // Erasing the entry also cancels a load under way: its timer finds no such id and returns
  // without calling back.
  banners_.erase(it);
}

bool LocalAdNetwork::bannerShown(AdId id) const {
  auto it = banners_.find(id);
  // The view can vanish without DestroyBanner having run, so a held but destroyed object does not
  // count as shown.
  return it != banners_.end() && it->second.view && !it->second.view->destroyed();
}

bool LocalAdNetwork::anyBannerShown(AdSize size) const {
  for (const auto& [id, b] : banners_)
    if (b.size == size && bannerShown(id)) return true;
  return false;
}

// ---- interstitials -------------------------------------------------------------

void LocalAdNetwork::BuildCards() {
  // Both full-screen cards take every touch, as the SDK's own screen would.
  Object* inter = Child(overlay_.get(), "Interstitial", {0, 0, 0}, {640, 1136});
  Picture(inter, "Textures/ui/dim", true)->color = {1, 1, 1, 0.85f};
  Object* card = Child(inter, "Card", {0, 0, 0}, {560, 900});
  // The first creative only gives the card its picture and text parts; ShowInterstitial fills both
  // anew at each showing.
  const Creative first = Interstitials()[0];
  Picture(card, first.picture, true);
  BoxedLabel(card, "Text", text_boxes::kAdCard, kInk, first.line);
  interstitialClose_ = CloseButton(inter, {250, 500, 0}, [this] { CloseInterstitial(); });
  // The card is built whole and then switched off, so a showing has only to fill it in and
  // activate it.
  inter->SetActive(false);
  interstitialCard_ = inter;

  Object* video = Child(overlay_.get(), "RewardedVideo", {0, 0, 0}, {640, 1136});
  Picture(video, "Textures/ui/dim", true)->color = {1, 1, 1, 0.9f};
  Object* vcard = Child(video, "Card", {0, 0, 0}, {560, 760});
  Picture(vcard, "Textures/ads/video_card", true);
  videoSteam_ = Child(vcard, "Steam", {0, 40, 0}, {160, 140});
  Picture(videoSteam_, "Textures/ui/steam");
  videoSteam_->AddComponent<ui::CanvasGroup>();
  videoCoin_ = Child(vcard, "Coin", {0, -60, 0}, {96, 96});
  Picture(videoCoin_, "Textures/ui/coin");
  Label(Child(vcard, "Text", {0, -290, 0}, {480, 80}),
        InterfaceText("AD_VIDEO_WATCH", "Watch to the end for a gift from the stall"), 24, kCream);
  Object* count = Child(video, "Countdown", {-240, 500, 0}, {90, 70});
  videoCountdown_ = Label(count, "5", 40, kCream);
  // This button is not locked during the video, unlike the interstitial's. Closing early is
  // allowed and simply brings no reward.
  CloseButton(video, {250, 500, 0}, [this] { CloseVideo(); });
  video->SetActive(false);
  videoCard_ = video;
}

LocalAdNetwork::AdId LocalAdNetwork::CreateInterstitial(const std::string& unitId,
                                                        std::function<void()> onClosed) {
  const AdId id = nextId_++;
  interstitials_[id] = Interstitial{unitId, std::move(onClosed), false};
  return id;
}

void LocalAdNetwork::LoadInterstitial(AdId id) {
  if (!interstitials_.contains(id)) return;
  Later([this, id] {
    auto it = interstitials_.find(id);
    if (it == interstitials_.end()) return;
    // A failed load has no callback. The loaded mark is just not set, and IsInterstitialLoaded is
    // how a caller finds out.
    if (AdSettings::Current().failInterstitial) {
      Log::Debug("local ad network: interstitial {} failed to load", it->second.unitId);
      return;
    }
    it->second.loaded = true;
  });
}

bool LocalAdNetwork::IsInterstitialLoaded(AdId id) const {
  auto it = interstitials_.find(id);
  return it != interstitials_.end() && it->second.loaded;
}

void LocalAdNetwork::ShowInterstitial(AdId id) {
  // The two cards share backKey_, and Update serves only one of them, so neither may open while
  // the other is up.
  if (!IsInterstitialLoaded(id) || interstitialShowing_ || videoShowing_) return;
  // Holds the id of the ad on screen and doubles as the showing flag, with 0 for none.
  interstitialShowing_ = id;
  interstitialElapsed_ = 0;
  ++interstitialsShown_;
  const int turn = creative_++;
  const auto cards = Interstitials();
  const Creative& c = cards[static_cast<size_t>(turn) % cards.size()];
  Object* card = interstitialCard_->Find("Card");
  card->GetComponent<ui::Image>()->SetSprite(c.picture);
  card->Find("Text")->GetComponent<ui::Text>()->text = c.line;
  // Locked until Update has counted the close delay. CloseInterstitial tests this same switch, so
  // the back key has to wait as well.
  interstitialClose_->SetInteractable(false);
  backKey_.emplace();
  interstitialCard_->SetActive(true);
  // Banner views join the overlay after the cards were built, so the card moves to the end again
  // to lie over them.
  interstitialCard_->SetAsLastSibling();
}

bool LocalAdNetwork::CloseInterstitial() {
  if (!interstitialShowing_ || !interstitialClose_->interactable()) return false;
  const AdId id = interstitialShowing_;
  // The showing state is cleared before the callback, which may destroy this ad and request the
  // next one.
  interstitialShowing_ = 0;
  backKey_.reset();
  interstitialCard_->SetActive(false);
  auto it = interstitials_.find(id);
  if (it != interstitials_.end()) {
    it->second.loaded = false;
    // The function is copied out first, because erasing the entry from inside the callback would
    // otherwise destroy the function while it runs.
    if (auto cb = it->second.onClosed) cb();  // may destroy it
  }
  return true;
}

void LocalAdNetwork::DestroyInterstitial(AdId id) {
  interstitials_.erase(id);
}

// ---- the rewarded video --------------------------------------------------------

void LocalAdNetwork::LoadRewardedVideo(const std::string& unitId) {
  // The newest unit id is kept even when the request is dropped on the next line, and a load
  // already under way will report a failure under it.
  videoUnit_ = unitId;
  if (videoLoaded_ || videoLoading_ || videoShowing_) return;
  videoLoading_ = true;
  Later([this] {
    videoLoading_ = false;
    if (AdSettings::Current().failRewarded) {
      Log::Debug("local ad network: rewarded video {} failed to load", videoUnit_);
      return;
    }
    videoLoaded_ = true;
  });
}

void LocalAdNetwork::ShowRewardedVideo() {
  if (!videoLoaded_ || videoShowing_ || interstitialShowing_) return;
  // A load is good for one showing; the next video needs a LoadRewardedVideo of its own.
  videoLoaded_ = false;
  videoShowing_ = true;
  videoRewarded_ = false;
  videoElapsed_ = 0;
  backKey_.emplace();
  videoCountdown_->text = fmt::format("{}", static_cast<int>(kVideoLength));
  videoCard_->SetActive(true);
  videoCard_->SetAsLastSibling();
}

bool LocalAdNetwork::CloseVideo() {
  if (!videoShowing_) return false;
  // Cleared before the listener is told, because LoadRewardedVideo drops requests while a video is
  // showing and GoogleAdsMob asks for the next one from that event.
  videoShowing_ = false;
  backKey_.reset();
  videoCard_->SetActive(false);
  if (onVideoClosed) onVideoClosed();
  return true;
}

void LocalAdNetwork::Update() {
  // Unscaled time keeps the ad clocks running when the game's time scale is changed or set to
  // zero.
  const float dt = engine::engine().time().unscaledDeltaTime;
  if (interstitialShowing_) {
    interstitialElapsed_ += dt;
    if (interstitialElapsed_ >= kInterstitialCloseDelay - 1e-3f)
      interstitialClose_->SetInteractable(true);
    // A press during the close delay has no effect, since CloseInterstitial refuses while the
    // button is locked.
    if (backKey_ && backKey_->IsDown()) CloseInterstitial();
    return;
  }
  if (!videoShowing_) return;
  videoElapsed_ += dt;
  const float left = std::max(0.0f, kVideoLength - videoElapsed_);
  // Rounded up, so a second stays on show until it is over: 4.2 left reads 5 and 0.3 reads 1. At
  // zero the text goes blank.
  videoCountdown_->text = left > 0 ? fmt::format("{}", static_cast<int>(std::ceil(left))) : "";
  // The animation: a coin bobbing over the pot while the steam breathes.
  videoCoin_->transform().localPosition.y = -60 + 30 * std::sin(videoElapsed_ * 3.0f);
  // The value swings between 0.6 and 1.0 and serves as the scale. The alpha below works out to 0.1
  // plus half of it, so it moves between 0.4 and 0.6.
  const float breath = 0.8f + 0.2f * std::sin(videoElapsed_ * 2.0f);
  videoSteam_->transform().localScale = {breath, breath, 1};
  videoSteam_->GetComponent<ui::CanvasGroup>()->alpha = 0.5f + 0.5f * breath - 0.4f;
  // Frame steps summed in floats fall a hair short of a whole length.
  if (!videoRewarded_ && videoElapsed_ >= kVideoLength - 1e-3f) {
    // Set before the event goes out, so one showing grants its reward once however long the card
    // then stays open.
    videoRewarded_ = true;
    if (onRewarded) onRewarded("coin", 1.0);
  }
  // The back key closes the video only after the reward. On the frame that grants it, the reward
  // event has already gone out when this line runs, so it still comes before the close event.
  if (backKey_ && backKey_->IsDown() && videoRewarded_) CloseVideo();
}

}  // namespace ads
