/*
 * Writes the translation of a term into the Text beside it, looked up in the world's Localize.
 */
#include "platform/i18n/LocalizedText.h"

#include "platform/i18n/Localize.h"
#include "platform/ui/Text.h"

void LocalizedText::SetTerm(std::string value) {
    term = std::move(value);
    OnLocalize();
}

void LocalizedText::OnLocalize() {
    if (term.empty()) return;
    Text* text = GetComponent<Text>();
    if (!text) {
        // Each refresh comes through here again; the flag limits the warning to one per component.
        if (!reportedNoText)
            world().log.Warning("'" + gameObject()->name + "' carries term '" + term + "' but has no Text");
        reportedNoText = true;
        return;
    }
    text->text = world().Get<Localize>().Translate(term);
}
