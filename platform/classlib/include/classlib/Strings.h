// TStrings: an indexed list of strings, each with a data word beside it. Indexes
// outside the list throw EListError naming the index.
#pragma once

#include <string>
#include <vector>

#include "classlib/Object.h"

class TStrings : public TObject {
public:
    virtual int Count() const = 0;
    virtual const std::string& Strings(int index) const = 0;
    const std::string& operator[](int index) const { return Strings(index); }
    virtual TObject* Objects(int index) const = 0;
    virtual void SetObjects(int index, TObject* data) = 0;

    virtual void Insert(int index, const std::string& text) = 0;
    // Inserts the texts as one block, in order, starting at index.
    virtual void InsertStrings(int index, const std::vector<std::string>& texts);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    // Reads text and data word of item from, deletes it, inserts the text at index to of
    // the shortened list and puts the data word back.
    virtual void Move(int from, int to);
    int Add(const std::string& text);

    // Between BeginUpdate and EndUpdate (nested) the display is brought up to date
    // once, at the end.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

protected:
    virtual void SetUpdateState(bool updating) = 0;

private:
    int updateCount_ = 0;
};
