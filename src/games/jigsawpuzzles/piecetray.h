#pragma once
// The piece tray of the classic jigsaw and of the hidden number puzzle: a vertical scroll
// view in the board group holding the loose pieces one slot under another, with an arrow
// button above it and one below, and the rules that move pieces between it and the board.
//
// Every point here is in board units (the board group's own units; the board group is
// scaled 0.88 on screen), and so are the touches handed in: the games convert each touch
// with the board group's content-to-local first. A piece is moved between the tray and the
// board through content coordinates (the tray content's local-to-content, then the board's
// content-to-local, and back), so it stays exactly where the child sees it.
//
// - Slot j (from 1, top first) is at (T / 2, (j - 1) x P + P / 2) in the tray's content,
//   for a tray T wide with slots P apart; a tray of n pieces scrolls n x P + P / 2.
// - A touch on a piece in the tray adds up its |dx| and |dy|; once the sum is 7 units long
//   the drag is vertical when dy > 0 and dx / dy <= 0.5 (the tray scrolls with the finger,
//   which the scroll view takes over), else horizontal (the piece comes out). The decision
//   is taken again at each move until one of the two happens.
// - Re-packing lines the tray's pieces up by their height, top first: each glides to its
//   slot in 400 ms (quadratic ease-out) unless it is gliding already, and a tray scrolled
//   past its last piece comes back two slots above it.
// - The arrows scroll 10 units a frame while held, never past either end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/tween/tween.h"
#include "engine/widgets/scrollview.h"

namespace pawlette::jigsaw {

// What the tray knows of a piece; the games keep their own fields beside these.
struct TrayPiece {
  engine::DisplayObjectPtr object;
  int pId = 0;
  bool pInScroll = false;
  bool pPlaced = false;
  engine::Point pDirection;     // the sums of |dx| and |dy| of the touch while in the tray
  engine::Point pLastPosition;  // the touch's last point
  engine::Point offset;         // the touch's point minus the piece's position
  engine::TweenId glide = 0;    // the running tray glide
  std::optional<int> touch;     // the touch that holds the piece
  virtual ~TrayPiece() = default;
};

struct TraySpec {
  double width = 205;        // T
  double pitch = 205;        // P: the slots' distance, and the piece size the scrolling assumes
  double pieceScale = 0.45;  // a piece's scale in the tray
  engine::Point centre{1020, 544.6};
  double height = 679;
  std::string arrowPicture = "resource/floors/leftarrow4.png";
};

enum class TrayDrag { Undecided, Vertical, Horizontal };

class PieceTray {
 public:
  static constexpr double kDecideLength = 7;
  static constexpr double kVerticalRatio = 0.5;
  static constexpr double kMargin = 20;
  static constexpr double kGlideMs = 400;
  static constexpr double kArrowSize = 90, kArrowGap = 40, kArrowPressed = 0.8;
  static constexpr double kArrowStep = 10;

  // Builds the tray and its arrows in the board group; locked() says when the arrows and
  // the frame's scrolling must do nothing.
  PieceTray(engine::Group& board, TraySpec spec, std::function<bool()> locked);
  // Removes the tray (with the pieces still in it) and the arrows, and ends every glide.
  ~PieceTray();
  PieceTray(const PieceTray&) = delete;
  PieceTray& operator=(const PieceTray&) = delete;

  const TraySpec& spec() const { return spec_; }
  engine::ScrollView& view() { return *view_; }
  engine::Group& content() { return view_->content(); }
  engine::DisplayObject* topArrow() const { return arrows_[0].get(); }
  engine::DisplayObject* bottomArrow() const { return arrows_[1].get(); }
  int direction() const { return direction_; }

  engine::Point slot(int j) const;
  void setScrollHeight(int pieces);
  double scrollHeight() const { return scrollHeight_; }
  double offset() const { return view_->getContentPosition().y; }

  // The piece joins the tray's list (of the pieces the re-pack may move).
  void add(TrayPiece& piece);
  // Puts the piece into slot j at once, at the tray's scale.
  void place(TrayPiece& piece, int j);

  // Conversions between the tray's content and the board.
  engine::Point toBoard(engine::Point inTray) const;
  engine::Point toTray(engine::Point onBoard) const;
  // The piece's position in board units, wherever it lies.
  engine::Point boardPosition(const TrayPiece& piece) const;

  // A touch on a piece as the games handle it: its point in board units, and its phase;
  // moves and releases count only from the touch that holds the piece, and a cancelled
  // touch is a release.
  struct PieceTouch {
    enum Phase { None, Press, Move, Release } phase = None;
    engine::Point at;
    int id = 0;
  };
  PieceTouch readTouch(const TrayPiece& piece, const engine::Event& event) const;
  // Hands the touch to the game's pressed(piece, at, id), moved(piece, at, event) or
  // released(piece, id).
  template <class Game, class Piece>
  void dispatchTouch(Game& game, Piece& piece, const engine::Event& event) const {
    const PieceTouch touch = readTouch(piece, event);
    switch (touch.phase) {
      case PieceTouch::Press: game.pressed(piece, touch.at, touch.id); break;
      case PieceTouch::Move: game.moved(piece, touch.at, event); break;
      case PieceTouch::Release: game.released(piece, touch.id); break;
      case PieceTouch::None: break;
    }
  }
  // The press: the piece takes the touch and comes to the front of its group; its drag
  // offset and the tray's sums start there.
  void press(TrayPiece& piece, engine::Point touch, int id);
  // A move on a piece in the tray: scrolls the tray when the drag turns out vertical (the
  // view takes the touch over); true when it turns out horizontal, for the game to take
  // the piece out.
  bool moveInTray(TrayPiece& piece, engine::Point touch, const engine::Event& event);
  // A move on a piece out of the tray: it follows the finger, and the tray closes up while
  // its w x h box is off the tray.
  void follow(TrayPiece& piece, engine::Point touch, double w, double h);
  // The touch lets the piece go.
  void letGo(TrayPiece& piece, int id);
  // A move of the touch to `touch` on a piece in the tray.
  TrayDrag decide(TrayPiece& piece, engine::Point touch);
  // The piece leaves the tray for the board where it stands, at the board's scale given;
  // its drag offset is taken again from the touch.
  void takeOut(TrayPiece& piece, engine::Point touch, double boardScale);
  // The piece on the board goes back into the tray where it stands; every glide ends and
  // the tray re-packs.
  void putBack(TrayPiece& piece);

  // The re-pack, and the pieces in the tray by height, top first.
  void sortScrollView();
  std::vector<TrayPiece*> getSortedScrollItems() const;
  void cancelGlides();
  // Whether a box of w x h centred at the board point overlaps the tray's rectangle.
  bool overlapScrollView(engine::Point at, double w, double h) const;

  // Held arrows scroll the tray; the game calls enterFrame every frame.
  bool onTouchArrow(int arrow, const engine::Event& event);
  void enterFrame();

 private:
  static bool standsAt(const engine::DisplayObject& object, engine::Point at, double scale);

  engine::Group& board_;
  TraySpec spec_;
  std::function<bool()> locked_;
  engine::ScrollViewPtr view_;
  engine::DisplayObjectPtr arrows_[2];
  int direction_ = 0;
  double scrollHeight_ = 0;
  std::vector<TrayPiece*> pieces_;
};

}  // namespace pawlette::jigsaw
