/*
 * Turns the page elements of a scene into numbered records and keeps track of the current one. A
 * move changes only the current page and returns the distance; scrolling and sending the leave and
 * enter events are left to the caller. The moves rely on a page's number being its place in pPages
 * plus one, which holds when build starts from an empty list, as destroy leaves it.
 */
#include "core/booksystem/pagesmanager.h"

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/xmlparser.h"

namespace pawlette {

void PagesManager::build(const XmlNode* pages, const std::shared_ptr<ActionsManager>& actionsManager,
                         engine::Scene* bookScene) {
  pTriggersManager = actionsManager;
  pBookScene = bookScene;
  if (pages) {
    int number = 0;
    for (const XmlNode* page : pages->children("page")) createPage(*page, ++number);
  }
  if (!pPages.empty()) pCurrentPage = pPages.front();
}

void PagesManager::createPage(const XmlNode& element, int number) {
  auto page = std::make_shared<PageRecord>(element.attr("id").value_or(""), number, numberAttr(element, "bound1", 0),
                                           numberAttr(element, "bound2", 0));
  // The rules are tied to the page record, whose group receives the page events.
  if (const auto actions = element.attr("actions"); actions && pTriggersManager) pTriggersManager->addActions(page, *actions);
  pPages.push_back(std::move(page));
}

void PagesManager::dispatchLeaveEvent(const PageRecord& page) {
  // Held: a rule may end the scene, and the pages with it, while the event is out.
  const auto group = page.pDisplayGroup;
  group->dispatchEvent(engine::Event("leavePage").set("page", engine::EventValue(engine::DisplayObjectPtr(group))));
}

void PagesManager::dispatchEnterEvent(const PageRecord& page) {
  const auto group = page.pDisplayGroup;
  group->dispatchEvent(engine::Event("enterPage").set("page", engine::EventValue(engine::DisplayObjectPtr(group))));
}

std::optional<PagesManager::Bounds> PagesManager::getCurrentBounds() const {
  if (!pCurrentPage) return std::nullopt;
  return Bounds{pCurrentPage->leftbound, pCurrentPage->rightbound};
}

double PagesManager::moveTo(size_t index) {
  // Measured before the current page changes. From bound1 1024 to 2048 gives 1024, and the way
  // back gives -1024. Pages with the same bound1 give 0 although the page does change.
  const double distance = pPages[index]->leftbound - pCurrentPage->leftbound;
  pCurrentPage = pPages[index];
  return distance;
}

double PagesManager::nextPage() {
  if (!pCurrentPage || pCurrentPage->number >= static_cast<int>(pPages.size())) return 0;
  // The 1-based number is already the list place of the following page: page 2 leads to pPages[2],
  // the third.
  return moveTo(static_cast<size_t>(pCurrentPage->number));
}

double PagesManager::previousPage() {
  if (!pCurrentPage || pCurrentPage->number <= 1) return 0;
  return moveTo(static_cast<size_t>(pCurrentPage->number) - 2);
}

double PagesManager::lastPage() {
  if (!pCurrentPage) return 0;
  return moveTo(pPages.size() - 1);
}

PageRecordPtr PagesManager::getPageById(const std::string& id) const {
  for (const auto& page : pPages)
    if (page->pId == id) return page;
  return nullptr;
}

void PagesManager::destroy() {
  for (auto it = pPages.rbegin(); it != pPages.rend(); ++it) (*it)->pDisplayGroup->removeSelf();
  pPages.clear();
  pBookScene = nullptr;
  pTriggersManager.reset();
  pFreeMovement = false;
  pCurrentPage.reset();
}

}  // namespace pawlette
