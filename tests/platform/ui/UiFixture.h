#pragma once
// A world with one screen canvas at scale 1, pictures placed on it by screen rectangle, and
// probe components that write each pointer event they take into a journal.

#include "platform/ui/All.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <string>

class PressProbe : public ComponentOf<PressProbe>, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    Journal* journal = nullptr;
    std::string label = "press";
    void OnPointerDown(PointerEventData&) override { journal->Add(label, "down"); }
    void OnPointerUp(PointerEventData&) override { journal->Add(label, "up"); }
    void OnPointerClick(PointerEventData&) override { journal->Add(label, "click"); }
};

// Down, drag and up without click, as an on-screen joystick takes them.
class DragProbe : public ComponentOf<DragProbe>, public IPointerDownHandler, public IPointerUpHandler,
                  public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Journal* journal = nullptr;
    std::string label = "drag";
    Vector2 lastDrag{0};
    void OnPointerDown(PointerEventData&) override { journal->Add(label, "down"); }
    void OnPointerUp(PointerEventData&) override { journal->Add(label, "up"); }
    void OnBeginDrag(PointerEventData&) override { journal->Add(label, "beginDrag"); }
    void OnDrag(PointerEventData& e) override {
        lastDrag = e.position;
        journal->Add(label, "drag");
    }
    void OnEndDrag(PointerEventData&) override { journal->Add(label, "endDrag"); }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        world.Get<Screen>().SetSize(1080, 1920);
        canvas = MakeCanvas("Canvas", 0);
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        RectTransform* rt = RectTransform::Create(world, name);
        Canvas* c = rt->gameObject()->AddComponent<Canvas>();
        c->referenceResolution = {1080, 1920};
        c->sortingOrder = sortingOrder;
        c->Refresh();
        return c;
    }

    // A picture covering the screen rectangle (x, y, w, h) under parent (the canvas by default).
    Image* MakeImage(const std::string& name, Rect screen, Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(world, name, parent ? parent : canvas->transform());
        rt->SetPivot(Vector2(0));
        rt->SetSizeDelta(screen.size() / rt->transform()->lossyScale().x);
        rt->transform()->SetPosition({screen.x, screen.y, 0});
        return rt->gameObject()->AddComponent<Image>();
    }

    template <class Probe>
    Probe* AddProbe(GameObject* go, const std::string& label) {
        auto* p = go->AddComponent<Probe>();
        p->journal = &journal;
        p->label = label;
        return p;
    }

    EventSystem& events() { return world.Get<EventSystem>(); }

    World world{{.echoLog = false}};
    Journal journal;
    Canvas* canvas = nullptr;
};
