/*
 * Fetches the promotion's remote lists and pictures through the one shared HTTP client and keeps
 * the pictures as files in the temporary folder. A caller looks for a cached picture first and
 * downloads it only when that fails. A download is decoded before it takes its final name, so a
 * half-written transfer does not pass for a cached picture. Without a client a request returns 0
 * and its callback never runs.
 */
#include "core/libs/crossselling/remotefiles.h"

#include <cstdlib>
#include <system_error>

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace pawlette::remotefiles {
namespace fs = std::filesystem;

std::optional<std::string> endpointAddress(std::string_view path) {
  if (gPromotionHost.empty()) return std::nullopt;
  return "https://" + gPromotionHost + std::string(path);
}

// The ranges are spelled out, so the answer does not depend on the locale. A dot or a slash fails:
// "my-app_2" passes, "a.b" does not.
bool isPlainAppId(std::string_view id) {
  if (id.empty() || id.size() > kMaxAppIdLength) return false;
  for (char c : id) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

bool isActive(const XmlNode* element) {
  const auto value = element ? element->attr("active") : std::nullopt;
  if (!value) return false;
  char* end = nullptr;
  // strtod reads the leading number: "1.0" gives 1 and counts as active, "0" and "1.5" do not, and
  // "yes" yields no number at all.
  const double number = std::strtod(value->c_str(), &end);
  return end != value->c_str() && number == 1;
}

bool isGoodAnswer(const engine::net::HttpResponse& response) {
  return !response.isError && response.status == 200 && !response.body.empty();
}

std::optional<AppList> parseAppList(std::string_view text) {
  AppList list;
  // The moreapps and apps pointers point into the tree that document owns. Moving the list keeps
  // them valid, because the nodes stay where they are; they must not outlive the list.
  list.document = newParser().parse(text);
  list.moreapps = list.document ? list.document->child("moreapps") : nullptr;
  if (!list.moreapps) return std::nullopt;
  list.apps = list.moreapps->children("app");
  if (list.apps.empty()) return std::nullopt;
  return list;
}

engine::net::RequestId requestList(const std::string& address,
                                   std::function<void(const engine::net::HttpResponse&)> done) {
  if (!gHttpClient) return 0;
  return gHttpClient->request(address, std::move(done), engine::net::HttpLimits{.maxBytes = kListBytes});
}

namespace {

// A name of a file straight in the temporary folder.
std::optional<fs::path> cachePath(const std::string& name) {
  if (name.find('/') != std::string::npos) return std::nullopt;
  return engine::rt().files().pathFor(name, engine::BaseDir::Temporary);
}

bool decodes(const fs::path& path) { return engine::Texture::load(path) != nullptr; }

}  // namespace

bool cachedPictureReady(const std::string& name) {
  const auto path = cachePath(name);
  std::error_code ec;
  // The error_code overloads keep a file system failure from throwing; it simply counts as no
  // picture.
  if (!path || !fs::is_regular_file(*path, ec)) return false;
  if (decodes(*path)) return true;
  fs::remove(*path, ec);
  return false;
}

engine::net::RequestId fetchPicture(const std::string& url, const std::string& name,
                                    std::function<void(std::optional<fs::path>)> done) {
  const auto path = cachePath(name);
  if (!gHttpClient || !path) return 0;
  fs::path part = *path;
  // Appends to the name itself, without a separator: "x.jpg" becomes "x.jpg.part" in the same
  // folder, so the later rename stays within one folder.
  part += ".part";
  return gHttpClient->download(
      url, part,
      [path = *path, part, done = std::move(done)](const engine::net::HttpResponse& response) {
        std::error_code ec;
        // The status is tested before decoding, so an error page is dropped without being read as
        // a picture.
        if (response.isError || response.status != 200 || !decodes(part)) {
          fs::remove(part, ec);
          done(std::nullopt);
          return;
        }
        fs::rename(part, path, ec);
        if (ec) {
          fs::remove(part, ec);
          done(std::nullopt);
          return;
        }
        done(path);
      },
      engine::net::HttpLimits{.maxBytes = kPictureBytes});
}

void cancel(engine::net::RequestId& id) {
  if (id && gHttpClient) gHttpClient->cancel(id);
  // Zeroing the caller's id makes a second cancel harmless.
  id = 0;
}

}  // namespace pawlette::remotefiles
