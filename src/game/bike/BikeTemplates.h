#pragma once

namespace sw {

/// The bike's object template and the ground materials it recognises.
void registerBikeTemplates();

}  // namespace sw
