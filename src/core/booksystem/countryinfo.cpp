/*
 * Indexes the country elements of a translations file by id and translates a name only when asked,
 * so a change of language needs no reload.
 */
#include "core/booksystem/countryinfo.h"

#include <optional>

#include "core/libs/localize.h"
#include "core/libs/xmlparser.h"
#include "engine/system/log.h"

namespace pawlette {

bool CountryTable::load(const std::string& file, engine::BaseDir base) {
  // Emptied before pXML is replaced, because its pointers lead into the old document.
  pCountries.clear();
  pXML = newParser().loadFile(file, base);
  const XmlNode* root = pXML ? pXML->child("countries") : nullptr;
  if (!root) {
    engine::log::write("[COUNTRY INFO] - No country table in " + file);
    return false;
  }
  // emplace keeps the first country of an id, and elements without an id are left out.
  for (const XmlNode* country : root->children("country"))
    if (const auto id = country->attr("id"); id && !id->empty()) pCountries.emplace(*id, country);
  return true;
}

std::string CountryTable::getCountryName(const std::string& countryId) const {
  const auto it = pCountries.find(countryId);
  if (it == pCountries.end()) {
    engine::log::write("[COUNTRY INFO] - Unknown country " + countryId);
    return countryId;
  }
  std::optional<std::string> name = _ ? _->getTranslationFromXML(*it->second) : std::nullopt;
  return name && !name->empty() ? *name : countryId;
}

}  // namespace pawlette
