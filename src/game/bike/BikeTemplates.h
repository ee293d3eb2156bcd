#pragma once

namespace sw {

/// The bike's object template.
void registerBikeTemplates();

}  // namespace sw
