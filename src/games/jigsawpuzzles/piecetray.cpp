/*
 * Builds a scrolling column of pieces with two arrow buttons and moves pieces between it and the
 * board group. A touch starts with press, goes through moveInTray until takeOut puts the piece on
 * the board, and then through follow until letGo; putBack returns the piece. A piece's parent
 * group decides which units its position is in and whether the re-pack counts it, so positions are
 * read before the parent changes. The tray holds bare pointers to the pieces, so they must outlive
 * it.
 */
#include "games/jigsawpuzzles/piecetray.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/tween/easing.h"
#include "games/gameart.h"

namespace pawlette::jigsaw {
namespace {

// An arrow's picture, or an unseen square of its size that still takes the finger.
engine::DisplayObjectPtr arrowPicture(engine::Group& board, const std::string& file, double size) {
  if (auto picture = gamePicture(&board, file, size, size)) return picture;
  auto stand = engine::RectShape::create(&board, size, size);
  stand->visible = false;
  stand->hitTestable = true;
  return stand;
}

}  // namespace

PieceTray::PieceTray(engine::Group& board, TraySpec spec, std::function<bool()> locked)
    : board_(board), spec_(std::move(spec)), locked_(std::move(locked)) {
  engine::ScrollViewOptions o;
  o.id = "piecetray";
  o.left = spec_.centre.x - spec_.width / 2;
  o.top = spec_.centre.y - spec_.height / 2;
  o.width = spec_.width;
  o.height = spec_.height;
  o.horizontalScrollDisabled = true;
  o.topPadding = o.bottomPadding = kMargin;
  view_ = engine::ScrollView::create(&board_, o);
  for (int i = 0; i < 2; ++i) {
    const int direction = i == 0 ? 1 : -1;
    auto arrow = arrowPicture(board_, spec_.arrowPicture, kArrowSize);
    arrow->name = i == 0 ? "traytop" : "traybottom";
    arrow->x = spec_.centre.x;
    // Direction 1 puts the first arrow above the tray, -1 the second below. With the default spec
    // they stand at 544.6 - 379.5 = 165.1 and 544.6 + 379.5 = 924.1.
    arrow->y = spec_.centre.y - direction * (spec_.height / 2 + kArrowGap);
    // The picture points left: turned, it points up; mirrored first, down.
    arrow->xScale = direction;
    arrow->rotation = 90;
    arrow->addEventListener("touch", [this, i](const engine::Event& e) { return onTouchArrow(i, e); });
    arrows_[i] = std::move(arrow);
  }
}

PieceTray::~PieceTray() {
  if (!engine::Runtime::hasCurrent()) return;
  cancelGlides();
  view_->removeSelf();
  for (auto& arrow : arrows_) arrow->removeSelf();
}

// At a pitch of 205 slot 1 is centred at 102.5 and slot 3 at 512.5.
engine::Point PieceTray::slot(int j) const { return {spec_.width / 2, (j - 1) * spec_.pitch + spec_.pitch / 2}; }

void PieceTray::setScrollHeight(int pieces) {
  scrollHeight_ = pieces * spec_.pitch + spec_.pitch / 2;
  view_->setScrollHeight(scrollHeight_);
}

void PieceTray::add(TrayPiece& piece) { pieces_.push_back(&piece); }

void PieceTray::place(TrayPiece& piece, int j) {
  content().insert(piece.object);
  const engine::Point at = slot(j);
  piece.object->x = at.x;
  piece.object->y = at.y;
  piece.object->xScale = piece.object->yScale = spec_.pieceScale;
  piece.pInScroll = true;
}

engine::Point PieceTray::toBoard(engine::Point inTray) const {
  return board_.contentToLocal(view_->contentGroup()->localToContent(inTray));
}

engine::Point PieceTray::toTray(engine::Point onBoard) const {
  return view_->contentGroup()->contentToLocal(board_.localToContent(onBoard));
}

engine::Point PieceTray::boardPosition(const TrayPiece& piece) const {
  const engine::Point at{piece.object->x, piece.object->y};
  return piece.object->parent() == &board_ ? at : toBoard(at);
}

PieceTray::PieceTouch PieceTray::readTouch(const TrayPiece& piece, const engine::Event& event) const {
  PieceTouch touch;
  touch.id = static_cast<int>(event.number("id"));
  touch.at = board_.contentToLocal({event.number("x"), event.number("y")});
  const std::string phase = event.text("phase");
  if (phase == "began") touch.phase = PieceTouch::Press;
  else if (piece.touch != touch.id) touch.phase = PieceTouch::None;
  else if (phase == "moved") touch.phase = PieceTouch::Move;
  else if (phase == "ended" || phase == "cancelled") touch.phase = PieceTouch::Release;
  return touch;
}

void PieceTray::press(TrayPiece& piece, engine::Point touch, int id) {
  engine::rt().input().setFocus(piece.object, id);
  piece.touch = id;
  const engine::Point at = boardPosition(piece);
  piece.offset = {touch.x - at.x, touch.y - at.y};
  piece.pDirection = {0, 0};
  piece.pLastPosition = touch;
  piece.object->toFront();
}

bool PieceTray::moveInTray(TrayPiece& piece, engine::Point touch, const engine::Event& event) {
  switch (decide(piece, touch)) {
    case TrayDrag::Undecided: return false;
    case TrayDrag::Vertical: view_->takeFocus(event); return false;
    case TrayDrag::Horizontal: return true;
  }
  return false;
}

void PieceTray::follow(TrayPiece& piece, engine::Point touch, double w, double h) {
  piece.object->x = touch.x - piece.offset.x;
  piece.object->y = touch.y - piece.offset.y;
  // The dragged piece is the board's child by now, so the re-pack leaves it out and the others
  // close its gap.
  if (!overlapScrollView({piece.object->x, piece.object->y}, w, h)) sortScrollView();
}

void PieceTray::letGo(TrayPiece& piece, int id) {
  engine::rt().input().setFocus(nullptr, id);
  piece.touch.reset();
}

TrayDrag PieceTray::decide(TrayPiece& piece, engine::Point touch) {
  // The path is summed, not the net distance: 4 units right and 4 back make 8 and settle the drag.
  // press sets the sums to zero.
  piece.pDirection.x += std::abs(touch.x - piece.pLastPosition.x);
  piece.pDirection.y += std::abs(touch.y - piece.pLastPosition.y);
  piece.pLastPosition = touch;
  const double dx = piece.pDirection.x, dy = piece.pDirection.y;
  if (std::hypot(dx, dy) < kDecideLength) return TrayDrag::Undecided;
  // Sums of 3 and 7 give 0.43 and scroll the tray; 4 and 6 give 0.67 and bring the piece out.
  // Testing dy first keeps a purely sideways drag from dividing by zero.
  return dy > 0 && dx / dy <= kVerticalRatio ? TrayDrag::Vertical : TrayDrag::Horizontal;
}

void PieceTray::takeOut(TrayPiece& piece, engine::Point touch, double boardScale) {
  // Read while the piece is still in the tray: insert changes the parent that boardPosition goes
  // by.
  const engine::Point at = boardPosition(piece);
  // A glide left running would pull the piece to its slot's tray coordinates, now taken as board
  // units.
  if (piece.glide) engine::rt().tweens().cancel(piece.glide);
  piece.glide = 0;
  piece.pInScroll = false;
  board_.insert(piece.object);
  piece.object->x = at.x;
  piece.object->y = at.y;
  piece.object->xScale = piece.object->yScale = boardScale;
  // The finger has moved since the press while the piece stood still, so the old offset would make
  // the piece jump at the next move.
  piece.offset = {touch.x - at.x, touch.y - at.y};
}

void PieceTray::putBack(TrayPiece& piece) {
  const engine::Point at = toTray({piece.object->x, piece.object->y});
  content().insert(piece.object);
  piece.object->x = at.x;
  piece.object->y = at.y;
  // sortScrollView passes over gliding pieces, so the glides end first and each piece can aim at
  // its slot in the new order. The returning piece still has its board scale; its glide brings it
  // to the tray's.
  cancelGlides();
  sortScrollView();
  piece.pInScroll = true;
}

std::vector<TrayPiece*> PieceTray::getSortedScrollItems() const {
  std::vector<TrayPiece*> inTray;
  for (TrayPiece* piece : pieces_)
    if (piece->object && piece->object->parent() == view_->contentGroup().get()) inTray.push_back(piece);
  // Stable, so pieces at equal heights keep the order they were added in.
  std::stable_sort(inTray.begin(), inTray.end(),
                   [](const TrayPiece* a, const TrayPiece* b) { return a->object->y < b->object->y; });
  return inTray;
}

bool PieceTray::standsAt(const engine::DisplayObject& object, engine::Point at, double scale) {
  return object.x == at.x && object.y == at.y && object.xScale == scale && object.yScale == scale;
}

void PieceTray::sortScrollView() {
  auto& tweens = engine::rt().tweens();
  const auto sorted = getSortedScrollItems();
  for (size_t j = 0; j < sorted.size(); ++j) {
    TrayPiece& piece = *sorted[j];
    if (piece.glide && tweens.active(piece.glide)) continue;  // keeps its earlier target
    const engine::Point at = slot(static_cast<int>(j) + 1);
    // A piece already in its slot needs no glide (this runs at every move of a drag).
    if (standsAt(*piece.object, at, spec_.pieceScale)) continue;
    engine::TweenSpec glide;
    glide.x(at.x).y(at.y).xScale(spec_.pieceScale).yScale(spec_.pieceScale).ms(kGlideMs).ease(engine::easing::outQuad);
    TrayPiece* moving = &piece;
    // The callback holds a bare pointer, so cancelGlides must run before a piece is destroyed.
    glide.then([moving] { moving->glide = 0; });
    piece.glide = tweens.to(piece.object, glide);
  }
  setScrollHeight(static_cast<int>(sorted.size()));
  // The middle of the last slot. With three pieces at a pitch of 205 it is 512.5, so an offset
  // below -512.5 returns to -102.5.
  const double last = (static_cast<double>(sorted.size()) - 1) * spec_.pitch + spec_.pitch / 2;
  if (offset() < -last) view_->scrollToPosition({.y = -last + 2 * spec_.pitch});
}

void PieceTray::cancelGlides() {
  if (!engine::Runtime::hasCurrent()) return;
  auto& tweens = engine::rt().tweens();
  for (TrayPiece* piece : pieces_) {
    if (piece->glide) tweens.cancel(piece->glide);
    piece->glide = 0;
  }
}

bool PieceTray::overlapScrollView(engine::Point at, double w, double h) const {
  auto overlaps = [](double lo, double hi, double trayLo, double trayHi) {
    // Two spans overlap when the start of either lies within the other, touching ends included.
    // The default tray spans x 917.5 to 1122.5, so a box 100 wide overlaps it in x at 870 but not
    // at 860.
    return (lo <= trayLo && trayLo <= hi) || (trayLo <= lo && lo <= trayHi);
  };
  const double left = spec_.centre.x - spec_.width / 2, top = spec_.centre.y - spec_.height / 2;
  return overlaps(at.x - w / 2, at.x + w / 2, left, left + spec_.width) &&
         overlaps(at.y - h / 2, at.y + h / 2, top, top + spec_.height);
}

bool PieceTray::onTouchArrow(int arrow, const engine::Event& event) {
  if (locked_ && locked_()) return true;
  const std::string phase = event.text("phase");
  const int id = static_cast<int>(event.number("id"));
  engine::DisplayObject& picture = *arrows_[arrow];
  const double mirror = arrow == 0 ? 1 : -1;
  if (phase == "began") {
    engine::rt().input().setFocus(arrows_[arrow], id);
    picture.xScale = mirror * kArrowPressed;
    picture.yScale = kArrowPressed;
    direction_ = arrow == 0 ? 1 : -1;
  } else if (phase == "ended" || phase == "cancelled") {
    engine::rt().input().setFocus(nullptr, id);
    picture.xScale = mirror;
    picture.yScale = 1;
    direction_ = 0;
  }
  return true;
}

void PieceTray::enterFrame() {
  if ((locked_ && locked_()) || direction_ == 0) return;
  // The offset is 0 at the top and falls as the tray scrolls down. A step that would pass an end
  // is dropped whole: with a scroll height of 1127.5 and a height of 679 the limit is -448.5, so
  // from -440 the step to -450 is refused.
  const double next = offset() + kArrowStep * direction_;
  if (direction_ < 0 && next < -(scrollHeight_ - spec_.height)) return;
  if (direction_ > 0 && next > 0) return;
  view_->scrollToPosition({.y = next, .time = 0});
}

}  // namespace pawlette::jigsaw
