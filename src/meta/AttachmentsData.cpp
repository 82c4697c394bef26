/*
 * Looks up attachments by id and carries out the editor's commands on their list. Lookups go
 * through map_, an index from id to position in data that ContainsData builds when it is empty;
 * Sort and MoveFromCopyToReal clear it, so the next lookup rebuilds it. Copy only fills a buffer,
 * and its entries reach data through MoveFromCopyToReal.
 */
#include "meta/AttachmentsData.h"

#include <algorithm>
#include <cctype>

#include "core/util/Utilities.h"
#include "engine/EnumReflection.h"
#include "engine/Log.h"

ENG_REGISTER(AttachmentsData);

namespace {

// Designer formats are plain text with "{0}" holes; a stray brace must not throw.
std::string FillHole(const std::string& format, const std::string& value) {
  std::string out;
  size_t from = 0;
  // The search resumes after the replaced hole, so an inserted value is never scanned for holes
  // itself. For "Scope {0}" with "IV" the hole is at 6, from becomes 9 and the tail appended last
  // is empty.
  for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", from)) {
    out.append(format, from, at - from);
    out += value;
    from = at + 3;
  }
  out.append(format, from);
  return out;
}

}  // namespace

std::string AttachmentsData::IdPrefix(Gun::Type gun) {
  std::string name(eng::EnumReflection::Name(gun));
  // The parameter is an unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::string AttachmentsData::Data::GetTitleRoman(int level) const {
  return FillHole(name, Utilities::ToRomanNumeral(level));
}

std::string AttachmentsData::Data::GetDescription(int value) const {
  return FillHole(description, std::to_string(value));
}

void AttachmentsData::Data::GenerateId() {
  if (!idIsSet) id = IdPrefix(supportedGun) + "_";
}

void AttachmentsData::Data::ConfirmId() {
  idIsSet = true;
}

void AttachmentsData::Data::RevokeId() {
  idIsSet = false;
  eng::Log::Warning("Changing id will lead to data loss for user");
}

std::string AttachmentsData::Data::FoldoutTitle() const {
  if (idIsSet) return id;
  return std::string(eng::EnumReflection::Name(supportedGun)) + " Unset";
}

bool AttachmentsData::ContainsData(const std::string& id) {
  if (map_.empty()) {
    for (size_t i = 0; i < data.size(); ++i)
      map_.emplace(data[i].id, i);
  }
  return map_.contains(id);
}

AttachmentsData::Data AttachmentsData::GetAttachmentData(const std::string& id) {
  if (ContainsData(id)) {
    const size_t index = map_.at(id);
    // Catches a position that lies past the end because data became shorter after the index was
    // built.
    if (index < data.size()) return data[index];
  }
  eng::Log::Error("THERE IS NO ATTACHMENT WITH THIS ID :{}", id);
  Data invalid;
  invalid.id = "INVALID";
  return invalid;
}

void AttachmentsData::Copy(Gun::Type from, Gun::Type to) {
  copyTest.clear();
  const std::string prefix = IdPrefix(to);
  for (const Data& entry : data) {
    if (entry.supportedGun != from) continue;
    Data copy = entry;
    copy.supportedGun = to;
    const size_t underscore = entry.id.find('_');
    // Copying "awp_basic_mag" to the gun with the prefix "scifilauncher" finds the underscore at 3
    // and gives "scifilauncher_basic_mag". An id without an underscore becomes the bare prefix.
    copy.id = underscore == std::string::npos ? prefix : prefix + entry.id.substr(underscore);
    copyTest.push_back(std::move(copy));
  }
}

void AttachmentsData::MoveFromCopyToReal() {
  data.insert(data.end(), copyTest.begin(), copyTest.end());
  copyTest.clear();
  map_.clear();
}

void AttachmentsData::Sort(Gun::Type gun) {
  std::stable_partition(data.begin(), data.end(),
                        [gun](const Data& d) { return d.supportedGun == gun; });
  // The index points into `data`, so it is rebuilt on the next lookup.
  map_.clear();
}
