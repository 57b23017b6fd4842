// Creation by mouse: the callback through which an object builds itself from the clicks and
// moves of the user in a viewport, with the host's message, flag and result codes.
#pragma once

#include "host/math/matrix3.h"
#include "host/viewport/ipoint2.h"

class ViewExp;

/// Mouse messages.
inline constexpr int MOUSE_ABORT = 0;
inline constexpr int MOUSE_POINT = 1;
inline constexpr int MOUSE_MOVE = 2;
inline constexpr int MOUSE_DBLCLICK = 3;
inline constexpr int MOUSE_INIT = 4;
inline constexpr int MOUSE_UNINIT = 5;
inline constexpr int MOUSE_FREEMOVE = 6;

/// Modifier flags.
inline constexpr int MOUSE_SHIFT = 1;
inline constexpr int MOUSE_CTRL = 2;
inline constexpr int MOUSE_ALT = 4;

/// Results of proc.
inline constexpr int CREATE_STOP = 0;
inline constexpr int CREATE_CONTINUE = 1;
inline constexpr int CREATE_ABORT = -1;

/// Click modes: how presses, drags and releases become points.
inline constexpr int CLICK_MODE_DEFAULT = 0;
inline constexpr int CLICK_DRAG_CLICK = 1;
inline constexpr int CLICK_MOVE_CLICK = 2;
inline constexpr int CLICK_DOWN_POINT = 3;

class CreateMouseCallBack {
public:
    virtual ~CreateMouseCallBack() = default;
    /// One mouse event of creation: message `msg` for point number `point`, modifier `flags`,
    /// mouse position `m`; `mat` is the new node's transform, relative to the construction
    /// plane, which the callback may change. Returns CREATE_CONTINUE, CREATE_STOP or
    /// CREATE_ABORT.
    virtual int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) = 0;
    virtual int GetMode() { return CLICK_DRAG_CLICK; }
    /// The click mode the callback wants instead of `mode`.
    virtual int Override(int mode) { return mode; }
    /// TRUE when a finished creation may start the next one right away.
    virtual BOOL StartNewCreation() { return TRUE; }
    /// TRUE when creation may go on in orthographic mode.
    virtual BOOL TolerateOrthoMode() { return FALSE; }
};
