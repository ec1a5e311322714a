#pragma once

#include <QString>

#include <memory>

class ModelReader;

// Base of every model the JSON-to-model mapper fills. A model class declares its key table by
// overriding mapFields: one reader call per field, naming the field and the JSON key path that fills
// it. A class that does not override it maps with its base's table; a class that does replaces the
// base's table (it fills only what it names). List fields whose elements are models name their item
// class through makeItem.
class JsonModel
{
public:
    virtual ~JsonModel();

    virtual void mapFields(ModelReader &reader);

    // List transformer: a new, empty item for an element of the list field of that name, or nullptr
    // when the field's elements are not mapped into models.
    virtual std::shared_ptr<JsonModel> makeItem(const QString &field) const;
};
