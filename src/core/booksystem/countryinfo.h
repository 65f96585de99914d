#pragma once
// The country information the in-page activities show beside their puzzles: a country's
// display name in the current language. CountryTable reads it from a translations file:
//
//   <countries>
//     <country id="spain"><translation lang="en">Spain</translation>...</country>
//   </countries>
//
// The ids are the ones puzzles and flag thumbnails use ("resource/common/flagthumbs/" + id
// + ".png"). The selected country is a setting of the book services (bookservices.h).
#include <map>
#include <memory>
#include <string>

#include "engine/files/files.h"

namespace pawlette {

class XmlNode;

class CountryInfoManager {
 public:
  virtual ~CountryInfoManager() = default;
  // The country's name in the current language; the id itself when the country is unknown.
  virtual std::string getCountryName(const std::string& countryId) const = 0;
};

class CountryTable : public CountryInfoManager {
 public:
  static constexpr const char* kFile = "resource/books/common/countries.xml";

  // Reads the table; an unreadable file leaves it empty, with a log line.
  bool load(const std::string& file = kFile, engine::BaseDir base = engine::BaseDir::Resource);
  std::string getCountryName(const std::string& countryId) const override;
  bool has(const std::string& countryId) const { return pCountries.count(countryId) > 0; }

  std::shared_ptr<XmlNode> pXML;
  std::map<std::string, const XmlNode*> pCountries;
};

}  // namespace pawlette
