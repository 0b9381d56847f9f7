#pragma once
// Told by the HUD when the story panel's fly-over has ended and the hero's camera follows: the
// sign-in (SignIn) implements it and sets itself as the world's Provider<PlotListener> when it
// registers.

class PlotListener {
public:
    virtual void PlotOver() = 0;

protected:
    ~PlotListener() = default;
};
