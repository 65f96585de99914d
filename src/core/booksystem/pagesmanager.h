#pragma once
// The pages of one book scene: the stops of its sideways scroll, in document order. It knows
// the current page, gives the book scene the scroll distance of a move to the next, previous
// or last page, and sends "enterPage" and "leavePage" (field `page`, the page's group) on the
// page's own group, to which the page's action rules listen.
//
// Page XML: <pages> holding <page id bound1 bound2 actions>, where bound1 is the scroll
// position at which the page shows. A page whose bound1 is no number stands at 0.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/booksystem/actionsmanager.h"

namespace pawlette {

class PageRecord : public ActionSource {
 public:
  PageRecord(std::string id, int number, double leftbound, double rightbound)
      : ActionSource(std::move(id), engine::Group::create()), number(number), leftbound(leftbound), rightbound(rightbound) {
    pType = "page";
  }
  int number;        // 1-based
  double leftbound;  // bound1
  double rightbound; // bound2
};
using PageRecordPtr = std::shared_ptr<PageRecord>;

class PagesManager {
 public:
  void build(const XmlNode* pages, const std::shared_ptr<ActionsManager>& actionsManager, engine::Scene* bookScene);
  void createPage(const XmlNode& page, int number);

  void dispatchLeaveEvent(const PageRecord& page);
  void dispatchEnterEvent(const PageRecord& page);

  struct Bounds {
    double left, right;
  };
  std::optional<Bounds> getCurrentBounds() const;
  // Each gives the scroll distance to the new current page; 0 (and no change) when there is
  // none that way.
  double nextPage();
  double previousPage();
  double lastPage();
  PageRecordPtr getPageById(const std::string& id) const;
  bool isFreeMovement() const { return pFreeMovement; }
  const PageRecordPtr& currentPage() const { return pCurrentPage; }

  void destroy();

  engine::Scene* pBookScene = nullptr;
  std::shared_ptr<ActionsManager> pTriggersManager;
  bool pFreeMovement = false;
  std::vector<PageRecordPtr> pPages;
  PageRecordPtr pCurrentPage;

 private:
  double moveTo(size_t index);
};

}  // namespace pawlette
