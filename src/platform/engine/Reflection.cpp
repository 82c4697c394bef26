#include "engine/Reflection.h"

#include <map>

#include "engine/Log.h"

namespace eng {
namespace {

std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> registry;
  return registry;
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name != nullptr ? name : type.name();
  std::free(name);
  return result;
}

bool RegisterType(const TypeInfo& info) {
  auto [it, inserted] = Registry().emplace(info.name, &info);
  if (!inserted && it->second != &info) {
    Log::Error("two types registered under the name \"{}\"; keeping the first", info.name);
  }
  return inserted;
}

const TypeInfo* FindRegisteredType(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> RegisteredTypes() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, info] : Registry())
    all.push_back(info);
  return all;
}

bool ReadFields(const TypeInfo& info, void* self, const Json& json, ReadContext& ctx,
                std::initializer_list<std::string_view> reserved) {
  if (!json.is_object()) return false;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    bool isReserved = false;
    for (std::string_view r : reserved)
      isReserved = isReserved || r == key;
    if (isReserved) continue;
    const FieldInfo* field = info.FindField(key);
    PathScope scope(ctx, std::string_view(key));
    if (field == nullptr) {
      if (ctx.Strict()) ctx.Problem("unknown field of " + info.name);
      continue;
    }
    if (!field->read(field->address(self), it.value(), ctx)) ctx.Problem("wrong type of value");
  }
  return true;
}

const char* TypeKeyIn(const Json& json) {
  return json.is_object() && json.contains("$type") ? "$type" : "type";
}

const char* TypeKeyFor(const TypeInfo& info) {
  for (const FieldInfo& f : info.fields)
    if (f.name == "type") return "$type";
  return "type";
}

void WriteFields(const TypeInfo& info, const void* self, Json& json, WriteContext& ctx) {
  if (!json.is_object()) json = Json::object();
  for (const FieldInfo& f : info.fields) {
    Json value;
    f.write(f.address(const_cast<void*>(self)), value, ctx);
    json[f.name] = std::move(value);
  }
}

}  // namespace eng
