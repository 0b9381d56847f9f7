#pragma once
// Puts the current language's text of its term into the Text on the same object, whenever the
// language changes and whenever it is enabled. An empty term leaves the text alone.

#include "platform/scene/All.h"

#include <string>

class LocalizedText final : public ComponentOf<LocalizedText> {
public:
    std::string term;

    void SetTerm(std::string value);             // translates at once
    void OnLocalize();                           // by the localisation, inactive objects included

    FIELDS(LocalizedText, term)

protected:
    void OnEnable() override { OnLocalize(); }
    void Start() override { OnLocalize(); }      // a term set after the component was added

private:
    bool reportedNoText = false;
};
