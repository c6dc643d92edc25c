/*
 * Creates materials and copies them under fresh ids, so anything keyed by id can tell a copy from
 * its source.
 */
#include "host/render/material.h"

#include <atomic>

namespace host {
namespace {

uint64_t NextMaterialId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Material::Material(std::string shader, std::string name)
    : id_(NextMaterialId()), shader_(std::move(shader)), name_(std::move(name)) {
    // Stored explicitly, so HasColor("_Color") is true from the start.
    properties_.SetColor("_Color", Color{1.0f, 1.0f, 1.0f, 1.0f});
}

Material::Material(const Material& other)
    : id_(NextMaterialId()),
      shader_(other.shader_),
      name_(other.name_),
      blend_(other.blend_),
      properties_(other.properties_) {}

Color Material::GetColor() const {
    return properties_.FindColor("_Color").value_or(Color{1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace host
