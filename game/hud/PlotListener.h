#pragma once
// Told by the HUD when the story panel's fly-over has ended and the hero's camera follows: the
// sign-in (SignIn) implements it and provides it to the game model when it registers.

class PlotListener {
public:
    virtual void PlotOver() = 0;

protected:
    ~PlotListener() = default;
};
