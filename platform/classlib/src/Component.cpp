/*
 * Keeps the ownership tree: a component enters its owner's list when constructed and leaves it
 * when destroyed, and an owner deletes what it still owns.
 */
#include "classlib/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : owner_(Owner)
{
    if (owner_ != nullptr)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_ != nullptr)
        owner_->Remove(this);
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    auto found = std::find_if(
        components_.begin(), components_.end(), [&](const TComponent* component) { return component->Name() == name; });
    return found == components_.end() ? nullptr : *found;
}

void TComponent::DestroyComponents()
{
    // Each deletion removes itself from the list.
    while (!components_.empty())
        delete components_.back();
}

void TComponent::Remove(TComponent* component)
{
    std::erase(components_, component);
    // The component is already in its base destructor here: its pointer may be compared, but its
    // derived part is gone.
    ComponentRemoved(component);
}
