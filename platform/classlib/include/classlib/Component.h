// Components own the components created with them as owner and delete them with
// themselves, newest first. A component knows its name and whether it is being
// loaded from a form description.
#pragma once

#include <string>
#include <vector>

#include "classlib/Object.h"

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    // The owned component of that name, or null.
    TComponent* FindComponent(const std::string& name) const;
    // Deletes every owned component now, newest first.
    void DestroyComponents();

    // True while a form description sets this component's properties: events do not fire.
    bool Loading() const { return loading_; }
    // Called by the form reader around the setting of properties; Loaded() runs once
    // every property of the whole form is set.
    void BeginLoading() { loading_ = true; }
    virtual void Loaded() { loading_ = false; }

protected:
    // An owned component is going away.
    virtual void ComponentRemoved(TComponent* /*component*/) { }

private:
    void Remove(TComponent* component);

    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
    bool loading_ = false;
};
