/*
 * Numbers objects from 1 and nulls the shared cell on destruction, so `Ref`s read empty.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
unsigned long long nextCreationIndex = 1;
}

Object::Object() : liveness_(std::make_shared<Liveness>()), creationIndex_(nextCreationIndex++) {
    liveness_->target = this;
}

Object::~Object() {
    liveness_->target = nullptr;
}

} // namespace engine
