#include "packcheck/tables.h"

#include "games/mazes/mazedoors.h"
#include "packcheck/flow.h"

namespace pawlette::packcheck {
namespace {

std::vector<std::string> numbered(const std::string& stem, int from, int to, const std::string& tail = "") {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i) + tail);
  return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

const std::vector<std::string>& languages() {
  static const std::vector<std::string> v{"en", "es", "la", "de", "fr", "it", "pt", "ru"};
  return v;
}

const std::vector<std::string>& requiredFiles() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> f{
        "resource/strings.lan",
        "resource/fonts/fonts.json",
        // The nine sounds kept loaded for the whole run.
        "resource/music/splash.mp3",
        "resource/music/gamecompleted.mp3",
        "resource/music/menu.mp3",
        "resource/music/ingame.mp3",
        "resource/common/sound/tap.mp3",
        "resource/common/sound/gameok.mp3",
        "resource/common/sound/gamewrong.mp3",
        "resource/common/sound/gamesnap.mp3",
        "resource/common/sound/flipcard.mp3",
        // Sounds the screens play straight from their files.
        "resource/common/sound/magickey.mp3",
        "resource/common/sound/magicspell.mp3",
        "resource/common/sound/opendoor.mp3",
        "resource/common/sound/quillbeam.mp3",
        "resource/common/sound/crowd.mp3",
        "resource/music/chordmeaw.mp3",
    };
    append(f, numbered("resource/common/sound/miaw", 1, 3, ".mp3"));
    // The inventory's pieces file: five floors of ten pieces.
    f.push_back("resource/inventory/inventorypieces.xml");
    // The mask of a door's level bars, read at its own size.
    f.push_back("resource/floors/barmasks.png");
    // Floor 3: the balls the mazes show at their ball's size, the pipes' water sound and the
    // pipes levels (whose networks checkPipesLevels proves).
    f.push_back("games/mazes/resource/ball1.png");
    f.push_back("games/mazes/resource/ball2.png");
    f.push_back("games/mazes/resource/watersound.mp3");
    for (int level = 1; level <= 3; ++level)
      for (int variant = 1; variant <= 5; ++variant)
        f.push_back("games/mazes/resource/maze3_" + std::to_string(level) + "_" + std::to_string(variant) + ".json");
    // The building's seven layers, front to back, and the five corridors.
    append(f, numbered("resource/mainmenu/layer", 0, 6, ".xml"));
    append(f, numbered("resource/floors/floor", 1, 5, ".xml"));
    // Floor 4: the bubble over a cell of the bubble puzzle.
    f.push_back("games/jigsawpuzzles/resource/bubblepuzzle/bubble.png");
    // Floor 2: the thirty connect-the-dots levels, each with its solution beside it (which
    // checkFlowLevels proves).
    for (int n = 1; n <= kFlowLevelFiles; ++n) {
      f.push_back("games/flow/resource/level" + std::to_string(n) + ".asset");
      f.push_back(flowSolutionFileName(n));
    }
    // The demo book, whose scenes checkBooks goes through.
    f.push_back("resource/books/demo/scenes.xml");
    // The country names the book's map activities show.
    f.push_back("resource/books/common/countries.xml");
    return f;
  }();
  return v;
}

const std::vector<ImageSize>& imageSizes() {
  static const std::vector<ImageSize> v = [] {
    std::vector<ImageSize> s{
        {"resource/common/backbutton.png", 144, 101},
        {"resource/common/optionsbutton.png", 144, 101},
        {"resource/common/languagebutton.png", 129.6, 90.9},
        {"resource/common/musicon.png", 129.6, 90.9},
        {"resource/common/musicoff.png", 129.6, 90.9},
        {"resource/common/closebutton.png", 119, 104},
        {"resource/common/popupbg.png", 1166, 689},
        {"resource/common/genericbutton.png", 206, 120},
        {"resource/common/magnifier.png", 60, 60},
        {"resource/common/instructions/accelerometericon.png", 274.5, 171},
    };
    for (const auto& f : numbered("resource/common/instructions/dragicon", 1, 5, ".png")) s.push_back({f, 109, 110});
    // The inventory button, its shadow and the inventory's floor buttons.
    s.push_back({"resource/inventory/inventorybutton.png", 165, 169});
    s.push_back({"resource/inventory/inventorybuttonshadow.png", 224, 32});
    for (const auto& f : numbered("resource/inventory/floorbutton", 1, 5, ".png")) s.push_back({f, 91, 109});
    // The corridor doors: the frame, each floor's door closed and open, the numbers, the bar.
    s.push_back({"resource/floors/whiteframe.png", 302, 649});
    for (const auto& f : numbered("resource/floors/dooropened", 1, 5, ".png")) s.push_back({f, 302, 649});
    for (const auto& f : numbered("resource/floors/doorclosed", 1, 5, ".png")) s.push_back({f, 302, 649});
    for (const auto& f : numbered("resource/floors/doornumber", 1, 10, ".png")) s.push_back({f, 302, 649});
    s.push_back({"resource/floors/bar.png", 42, 79});
    // The title screen: its logo in each language it has one for, the stars, the rays' mask.
    for (const char* code : {"en", "es", "de", "fr", "it", "ru"})
      s.push_back({std::string("resource/splash/licensesplash/logo_") + code + ".png", 330, 242});
    for (const auto& f : numbered("resource/splash/licensesplash/star", 1, 2, ".png")) s.push_back({f, 15, 15});
    s.push_back({"resource/splash/licensesplash/raysmask.png", 1332, 960});
    // The level popup of each floor: the popup, its three level buttons and the check mark.
    for (int floor = 1; floor <= 5; ++floor) {
      const std::string f = std::to_string(floor);
      s.push_back({"resource/chooselevelpopup/bg" + f + ".png", 761, 431});
      for (int level = 1; level <= 3; ++level)
        s.push_back({"resource/chooselevelpopup/levelbutton" + std::to_string(level) + "_" + f + ".png", 143, 129});
    }
    s.push_back({"resource/chooselevelpopup/check.png", 76, 60});
    // The loading transit scene covers the canvas.
    s.push_back({"resource/loading/loading.png", 1332, 960});
    // The corridor's arrows and the glow behind the reward's key and piece.
    for (const auto& f : numbered("resource/floors/rightarrow", 1, 5, ".png")) s.push_back({f, 110, 110});
    for (const auto& f : numbered("resource/floors/leftarrow", 1, 5, ".png")) s.push_back({f, 110, 110});
    s.push_back({"resource/floors/whiteglow.png", 362.6, 424.2});
    // The word search: a cell's base, the balloon of words, the three glow pieces of a trace.
    s.push_back({"games/crosswords/resource/cellbase.png", 120, 120});
    s.push_back({"games/crosswords/resource/balloon.png", 415, 362});
    for (const auto& f : numbered("games/crosswords/resource/glowrect", 1, 3, ".png")) s.push_back({f, 190, 190});
    // The memory game's card back and front.
    s.push_back({"games/memory/resource/cardback.png", 150, 150});
    s.push_back({"games/memory/resource/cardfront.png", 150, 150});
    // The game backgrounds, which the inventory shows too.
    for (const char* f : {"games/crosswords/resource/background.png", "games/flow/resource/background.png",
                          "games/mazes/resource/background.png", "games/jigsawpuzzles/resource/background.jpg",
                          "games/memory/resource/background.png"})
      s.push_back({f, 1332, 960});
    // Floor 3: every maze picture at its door's size (their walls are checked by checkMazes),
    // the dark doors' masks and spotlight, the ball of doors 1 and 4, the knob's track, and
    // the pipes game's cells, can and buttons.
    for (const auto& maze : allMazeLayouts())
      s.push_back({"games/mazes/resource/maze" + std::to_string(maze.door) + "_" + std::to_string(maze.level) + ".png",
                   maze.width, maze.height});
    const std::string mazes = "games/mazes/resource/";
    for (const char* f : {"mask4.png", "mask7.png"}) s.push_back({mazes + f, 1332, 960});
    s.push_back({"games/mazes/lightmazes/mask.png", 500, 500});
    s.push_back({mazes + "ball5.png", 60, 60});
    s.push_back({mazes + "joystickbg.png", 297, 94});
    for (const char* pipe : {"init", "straight", "end", "curve", "t", "cross"}) {
      s.push_back({mazes + "maze3" + pipe + ".png", 100, 100});
      s.push_back({mazes + "maze3water" + pipe + ".png", 100, 100});
    }
    s.push_back({mazes + "maze3watercan.png", 113, 91});
    // The promotion: the marketing popup's panel, the mask of its banner, the more-apps
    // entry's card, and the more-apps button's frame and the mask of its icon.
    s.push_back({"resource/marketingpopups/background.png", 1040, 700});
    s.push_back({"resource/marketingpopups/mask.png", 952, 598});
    s.push_back({"resource/marketingpopups/moreappbg.png", 444, 146});
    s.push_back({"resource/common/moreappsframe.png", 169, 175});
    s.push_back({"resource/common/moreappsmask.png", 119, 119});
    // The edit button of a book scene in editing mode.
    s.push_back({"resource/editor/editbutton.png", 38, 32});
    for (const auto& f : numbered(mazes + "maze3button", 1, 3, ".png")) s.push_back({f, 109.8, 143.1});
    // Floor 4: the hidden number puzzle's dots, drawn at this size on its cells and at half
    // of it under the numbers (the level file, layouts, masks and tiles: checkJigsawPuzzles).
    for (const auto& f : numbered("games/jigsawpuzzles/resource/hiddenpuzzle/dots", 1, 9, ".png"))
      s.push_back({f, 188.8, 71.2});
    // Floor 4's masks of fixed design sizes (checkPicturePuzzles: the doors' pictures).
    // The strip mask, squeezed to a strip by the sort game.
    s.push_back({"games/jigsawpuzzles/resource/sortimagemask.png", 960, 679});
    // The rotation puzzle's tile mask, at one unit a pixel on a 200-unit tile.
    s.push_back({"games/jigsawpuzzles/resource/rotationpuzzle/mask.png", 200, 200});
    // The bubble puzzle's disc, scaled by a bubble's width over 400 (the bubble itself is
    // drawn at a bubble's width: a required file).
    s.push_back({"games/jigsawpuzzles/resource/bubblepuzzle/mask.png", 400, 400});
    // The one-by-one puzzle's tile mask, squeezed by 1 / N from its 600 units.
    s.push_back({"games/jigsawpuzzles/resource/onebyonesquarepuzzle/mask.png", 600, 600});
    // The demo book's tracing page: the point marks (its shapes and their files:
    // checkTraceShapesItem).
    s.push_back({"resource/books/demo/trace/tracepoint.png", 64, 64});
    s.push_back({"resource/books/demo/trace/traceend.png", 64, 64});
    return s;
  }();
  return v;
}

const std::vector<SkeletonNeed>& skeletonNeeds() {
  static const std::vector<SkeletonNeed> v = [] {
    const std::string chars = "resource/common/characters/";
    const std::vector<std::string> game{"idle", "ok", "wrong"};
    const std::vector<std::string> celebrating{"idle", "ok", "beforeenter", "enter"};
    std::vector<SkeletonNeed> s;
    // The game scenes and the memory game: right and wrong answers.
    for (const char* name : {"Tarko_04", "Vessa_02", "Noskel_03", "Dubbin_03", "Noskel_01"})
      s.push_back({chars + name + ".json", game});
    // The game-completed overlay: one character per floor comes in and cheers.
    for (const char* name : {"Tarko_04", "Vessa_04", "Noskel_01", "Dubbin_02"})
      s.push_back({chars + name + ".json", celebrating});
    for (const auto& hand : numbered("resource/common/instructions/hand", 1, 5, ".json"))
      s.push_back({hand, {"animation"}});
    s.push_back({"resource/common/instructions/tapeffect.json", {"idle", "tap"}});
    // The title screen's ray burst, whose events call the characters.
    s.push_back({"resource/splash/licensesplash/rays.json", {"in"}});
    // The pipes game's flower grows when the water reaches it.
    s.push_back({"games/mazes/resource/flower.json", {"grow"}});
    // The main menu's building and trees, and the reward's key.
    std::vector<std::string> building = numbered("number", 1, 5);
    append(building, numbered("floor", 1, 5));
    append(building, {"hidenumbers", "shownumbers"});
    s.push_back({"resource/mainmenu/centralbuilding.json", building});
    for (const char* tree : {"resource/mainmenu/tree1.json", "resource/mainmenu/tree2.json"})
      s.push_back({tree, {"idle", "shake2"}});
    s.push_back({"resource/floors/doorkey.json", {"idle"}});
    // The demo book's bird sings when tapped.
    s.push_back({"resource/books/demo/bird.json", {"idle", "sing"}});
    return s;
  }();
  return v;
}

const std::vector<ParticleNeed>& particleNeeds() {
  static const std::vector<ParticleNeed> v{
      {"resource/particles/stars.json", true},     {"resource/particles/gamecompleted.json", true},
      {"resource/particles/doorkey.json", false},  {"resource/particles/water.json", false},
      {"resource/particles/watercan.json", false}, {"resource/particles/leaves.json", true},
      {"resource/books/demo/fireflies.json", false}, {"resource/books/demo/petals.json", false},
  };
  return v;
}

const std::vector<std::string>& menuLayers() {
  static const std::vector<std::string> v = numbered("resource/mainmenu/layer", 0, 6, ".xml");
  return v;
}

const std::vector<std::string>& floorLayers() {
  static const std::vector<std::string> v = numbered("resource/floors/floor", 1, 5, ".xml");
  return v;
}

const std::vector<std::string>& voiceIds() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> ids{"intro", "mainmenu", "inventoryintro", "gamecompleted"};
    append(ids, numbered("tutorial", 1, 6));
    append(ids, numbered("floorcompleted", 1, 5));
    for (int floor = 1; floor <= 5; ++floor)
      append(ids, numbered("rewardfloor" + std::to_string(floor) + "_", 1, 3));
    append(ids, numbered("touchkey", 1, 5));
    append(ids, numbered("number", 1, 9));
    // The continents touch the continent names aloud.
    append(ids, {"europe", "northam", "southam", "africa", "oceania", "asia"});
    return ids;
  }();
  return v;
}

const std::vector<std::string>& stringKeys() {
  static const std::vector<std::string> v{
      "Language", "WELL DONE!", "LOADING...", "Connection failed. Check your internet connection.", "FREE",
      "Spread the Word", "If you liked this app, please rate it in the App Store", "Rate it now", "Maybe later",
  };
  return v;
}

const std::vector<std::string>& fontNames() {
  static const std::vector<std::string> v{"ChelseaMarket-Regular", "Neucha-Regular", "BalooBhaijaan-Regular",
                                          "Bariol-Bold", "Questrian", "BubbleboddyNeue-Bold"};
  return v;
}

const std::vector<TextFonts>& textFonts() {
  static const std::vector<TextFonts> v{
      {"Language", {"ChelseaMarket-Regular"}},  // the language chooser's title
      {"WELL DONE!", {"ChelseaMarket-Regular"}},
      // The more-apps popup: its loading line, which a failed download replaces, and its entries.
      {"LOADING...", {"Bariol-Bold"}},
      {"Connection failed. Check your internet connection.", {"Bariol-Bold"}},
      {"FREE", {"Questrian"}},
      // The rate prompt is a system alert.
      {"Spread the Word", {}},
      {"If you liked this app, please rate it in the App Store", {}},
      {"Rate it now", {}},
      {"Maybe later", {}},
  };
  return v;
}

const std::vector<LayerNeed>& layerNeeds() {
  static const std::vector<LayerNeed> v = [] {
    std::vector<LayerNeed> l;
    l.push_back({"resource/splash/qbmsplash.xml", "resource/splash/", {"dragon1", "dragon2"}});
    // The title's layer lies in its own folder but names its files from the splash folder.
    LayerNeed title{"resource/splash/licensesplash/licensesplash.xml", "resource/splash/",
                    {"rays", "fakerays", "privacypolicy"}};
    append(title.ids, numbered("note", 1, 12));
    for (const char* who : {"tarko", "noskel", "dubbin", "pellick", "vessa"})
      for (const char* part : {"shadow", "", "name"}) title.ids.push_back(std::string(who) + part);
    l.push_back(title);
    // The main menu's layers: the building, the trees that shake, the clouds that drift.
    const std::string menu = "resource/mainmenu/layer";
    l.push_back({menu + "3.xml", "", {"centralbuilding"}});
    for (const char* k : {"1", "2"}) l.push_back({menu + k + ".xml", "", {"tree1", "tree2"}});
    for (const char* k : {"4", "5"}) l.push_back({menu + k + ".xml", "", {"cloud1", "cloud2", "cloud3"}});
    LayerNeed gate{"resource/parentalgate/parentalgate.xml", "resource/parentalgate/",
                   {"closebutton", "resetbutton", "checkbutton", "operatora", "operatorb", "result"}};
    append(gate.ids, numbered("button", 0, 9));
    l.push_back(gate);
    // The story picture of the tutorial and the end-of-app screen.
    LayerNeed story{"resource/tutorial/tutorial.xml", "resource/tutorial/", {"pellick"}};
    append(story.ids, numbered("badcat", 1, 3));
    append(story.ids, numbered("cat", 1, 4));
    append(story.ids, numbered("object", 1, 9));
    l.push_back(story);
    // The marketing popup that the banner popup and the more-apps popup share.
    l.push_back({"resource/marketingpopups/marketingpopup.xml", "resource/marketingpopups/", {"background", "closebutton"}});
    return l;
  }();
  return v;
}

const std::vector<FontRule>& fontSubstitutions() {
  static const std::vector<FontRule> v{{"ru", "ChelseaMarket-Regular", "Neucha-Regular"}};
  return v;
}

}  // namespace pawlette::packcheck
