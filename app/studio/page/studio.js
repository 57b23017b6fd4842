// Velorin Studio's page. It draws the host's own panels from the state the server dumps (the
// same as `velorin panel --dump`) and sends every user action as the action a panel script
// would write, so that the page and the scripts cannot drift apart.
"use strict";

const TOKEN = new URLSearchParams(location.search).get("token") || "";
/// Pixels a dialog unit takes.
const SCALE = 2;
/// Mouse movement under which a press in the viewport is a click rather than a drag.
const CLICK_SLOP = 4;

let state = null;
const $ = (id) => document.getElementById(id);
/// The state the page draws, for a person at the console and for tests.
window.studioState = () => state;

// Requests go one at a time, in the order made, as a person's actions happen. The body counts
// those not answered yet (data-pending), for a test to wait until the page is quiet.
let queue = Promise.resolve();
let pending = 0;
function send(route, body) {
  document.body.dataset.pending = ++pending;
  const run = async () => {
    try {
      return await answer();
    } finally {
      document.body.dataset.pending = --pending;
    }
  };
  const answer = async () => {
    let answer;
    try {
      const response = await fetch(`api/${route}?token=${TOKEN}`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify(body),
      });
      answer = await response.json();
    } catch (error) {
      showMessage(`The studio did not answer (${error.message})`, true);
      return null;
    }
    if (answer.render) awaitRender(answer.render);
    if (answer.state) draw(answer.state);
    if (answer.dialog) showDialog(answer.dialog, body);
    else if (!answer.ok) showMessage(answer.error || "refused", true);
    // Counted where a test can wait for an answer that changes nothing it could see.
    document.body.dataset.answers = Number(document.body.dataset.answers || 0) + 1;
    return answer;
  };
  queue = queue.then(run);
  return queue;
}

/// The panel a person last acted on: a pick mode it started takes `pick` lines.
let actedOn = "command";

/// Sends panel actions, written as a script writes them, to the command panel or the editor.
function act(panel, ...actions) {
  actedOn = panel;
  return send("action", { panel, actions });
}

/// A drag that reaches the host as it goes: `press ID`, then `drag ID VALUE` as the pointer
/// moves, then `release ID` or `release-cancel ID`. At most one drag step is on its way: a
/// value that comes meanwhile waits, replaced by any later one, so the host gets the latest
/// value as soon as it can take it and never a backlog of stale ones.
function liveDrag(panel, id) {
  let latest = null;
  let sending = false;
  let over = false;
  const flush = async () => {
    if (sending || latest === null) return;
    const value = latest;
    latest = null;
    sending = true;
    await act(panel, `drag ${id} ${value}`);
    sending = false;
    flush();
  };
  act(panel, `press ${id}`);
  return {
    /// The pointer is where the control shows `value` (a number, or "R G B").
    to(value) {
      if (over) return;
      latest = value;
      flush();
    },
    /// Lets go (`keep`) with the last value, or cancels the drag.
    end(keep) {
      if (over) return;
      over = true;
      // Queued behind the step on its way; the last value goes first when it is kept.
      if (keep && latest !== null) act(panel, `drag ${id} ${latest}`);
      latest = null;
      act(panel, `${keep ? "release" : "release-cancel"} ${id}`);
    },
  };
}

let messageTimer = 0;
function showMessage(text, isError = false) {
  const message = $("message");
  message.textContent = text;
  message.classList.toggle("error", isError);
  clearTimeout(messageTimer);
  messageTimer = setTimeout(() => { message.textContent = ""; }, 6000);
}

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

function place(e, rect) {
  const [x, y, w, h] = rect;
  Object.assign(e.style, {
    left: `${x * SCALE}px`, top: `${y * SCALE}px`, width: `${w * SCALE}px`, height: `${h * SCALE}px`,
  });
  return e;
}

function hex([r, g, b]) {
  return "#" + [r, g, b].map((v) => v.toString(16).padStart(2, "0")).join("");
}

// ---------------------------------------------------------------------------------------------
// Controls, drawn from their dump. `send` is how a control's action goes out: to a panel, or,
// in a dialog shown as a modal, nowhere (the dialog is answered as a whole).

function drawControl(c, panel, live, page, at) {
  const enabled = c.enabled;
  const doAct = (text) => { if (live) act(panel, text); };
  let e;
  switch (c.kind) {
    case "static":
      e = element("div", `static ${c.align}${c.sunken ? " sunken" : ""}`, c.text);
      break;
    case "group":
      e = element("div", "group");
      e.append(element("span", "", c.text));
      break;
    case "button":
      e = element("button", "push", c.text);
      e.onclick = () => doAct(`click ${c.id}`);
      break;
    case "custbutton":
      e = element("button", "cust", c.text);
      e.setAttribute("aria-pressed", String(!!c.checked));
      e.onclick = () => doAct(`click ${c.id}`);
      break;
    case "check":
    case "radio": {
      e = element("label", c.kind);
      const box = element("input");
      box.type = c.kind === "check" ? "checkbox" : "radio";
      box.checked = !!c.checked;
      box.disabled = !enabled;
      // The host changes the state; the page shows what it says after the click.
      box.onclick = (event) => { event.preventDefault(); doAct(`click ${c.id}`); };
      e.append(box, document.createTextNode(c.text));
      break;
    }
    case "combo": {
      e = element("select", "combo");
      c.lines.forEach((line, i) => {
        const option = element("option", "", line);
        option.value = String(i);
        option.selected = i === c.selected;
        e.append(option);
      });
      e.onchange = () => doAct(`choose ${c.id} ${e.value}`);
      // A closed drop-down shows one line of its rectangle.
      c = { ...c, rect: [c.rect[0], c.rect[1], c.rect[2], 12] };
      break;
    }
    case "edit":
      e = element("input", "edit");
      e.value = c.text;
      e.dataset.id = c.id;
      // A value goes as the host's edits take it: at Enter, or when the edit loses the focus.
      e.onchange = () => doAct(`type ${c.id} ${e.value}`);
      e.onkeydown = (event) => { if (event.key === "Escape") e.value = c.text; };
      break;
    case "spinner":
      e = drawSpinner(c, panel, live);
      break;
    case "swatch":
      e = element("div", "swatch");
      e.style.background = hex(c.color);
      e.title = "Click to choose a colour";
      if (enabled) e.onclick = () => { if (live) showPicker(c, panel); };
      break;
    case "scrollbar":
      e = drawScrollBar(c, doAct);
      break;
    case "bitmap":
      e = drawBitmap(c, live ? panel : undefined, page, at);
      break;
    default:
      e = element("div", "static", c.text);
  }
  e.classList.add("control");
  if (!enabled) {
    e.classList.add("disabled");
    if ("disabled" in e) e.disabled = true;
  }
  if (c.id !== null) e.dataset.control = c.id;
  e.dataset.kind = c.kind;
  if (!c.visible) e.hidden = true;
  return place(e, c.rect);
}

/// The panel's drawn pages, where a control's element is found again after a redraw.
function pagesOf(panel) {
  return $(panel === "command" ? "command-pages" : "editor-pages");
}

/// A spinner: dragging up or down changes the value, which reaches the host as it goes (a
/// right click before letting go cancels the drag); a click on its upper or lower half steps
/// it (`spin`). Whole-number spinners step by 1, others by a hundredth of the value (at least
/// 0.1), as the host's spinners do. In a dialog shown as a modal (not `live`) the drag only
/// fills in its edit, which the dialog's answer sends.
function drawSpinner(c, panel, live) {
  const e = element("div", "spinner");
  e.append(element("span", "", "\u25b2"), element("span", "", "\u25bc"));
  const [min, max] = c.range;
  const step = c.integer ? 1 : Math.max(Math.abs(c.value) * 0.01, 0.1);
  const format = (v) => {
    const kept = Math.min(max, Math.max(min, v));
    return c.integer ? String(Math.round(kept)) : String(Math.round(kept * 1000) / 1000);
  };
  e.onmousedown = (down) => {
    if (!c.enabled || down.button !== 0) return;
    down.preventDefault();
    const startY = down.clientY;
    // Pressed only once the pointer moves: a click steps instead.
    let moved = false;
    let drag = null;
    // Each answer draws the panel anew: the edit is looked up where it is now.
    const container = live ? pagesOf(panel) : e.parentElement;
    const showInEdit = (value) => {
      const edit = c.edit === null ? null : container.querySelector(`[data-control="${c.edit}"]`);
      if (edit) edit.value = value;
    };
    const stop = () => {
      window.removeEventListener("mousemove", move);
      window.removeEventListener("mouseup", up);
      window.removeEventListener("mousedown", cancel, true);
      window.removeEventListener("contextmenu", quiet, true);
    };
    const move = (event) => {
      const dy = startY - event.clientY;
      if (!moved && Math.abs(dy) < 2) return;
      moved = true;
      if (!drag && live) drag = liveDrag(panel, c.id);
      const value = format(c.value + dy * step);
      showInEdit(value);
      if (drag) drag.to(value);
    };
    const up = (event) => {
      if (event.button !== 0) return;
      stop();
      if (drag) drag.end(true);
      if (moved || !live) return;
      const box = e.getBoundingClientRect();
      act(panel, `spin ${c.id} ${format(c.value + (event.clientY < box.top + box.height / 2 ? step : -step))}`);
    };
    // A right click while the left button is down cancels, as in the host.
    const cancel = (event) => {
      if (event.button !== 2) return;
      event.preventDefault();
      event.stopPropagation();
      stop();
      if (drag) drag.end(false);
      showInEdit(format(c.value));
      // Its menu, and the viewport's right click, are not this gesture's.
      window.addEventListener("contextmenu", quiet, true);
      setTimeout(() => window.removeEventListener("contextmenu", quiet, true), 500);
    };
    const quiet = (event) => {
      event.preventDefault();
      event.stopPropagation();
    };
    window.addEventListener("mousemove", move);
    window.addEventListener("mouseup", up);
    window.addEventListener("mousedown", cancel, true);
    window.addEventListener("contextmenu", quiet, true);
  };
  return e;
}

// Pictures from a module's resources ("#103") are the same wherever they show: each is
// fetched once.
const pictures = new Map();

/// A picture control, the `at`-th of its page: the host's image of it, from the studio.
function drawBitmap(c, panel, page, at) {
  const e = element("img", "bitmap");
  e.alt = "";
  if (panel === undefined) return e;
  const key = c.text.startsWith("#") ? c.text : null;
  let url = key && pictures.get(key);
  if (!url) {
    url = fetch(`api/bitmap?token=${TOKEN}&panel=${panel}&page=${page}&control=${at}`)
      .then((response) => (response.ok ? response.blob() : null))
      .then((blob) => blob && URL.createObjectURL(blob));
    if (key) pictures.set(key, url);
  }
  url.then((src) => { if (src) e.src = src; });
  return e;
}

function drawScrollBar(c, doAct) {
  const e = element("div", "scrollbar");
  const upButton = element("button", "", "\u25b2");
  const downButton = element("button", "", "\u25bc");
  const track = element("div", "track");
  const thumb = element("div", "thumb");
  track.append(thumb);
  const [min, max] = c.range;
  const span = Math.max(1, max - min);
  thumb.style.top = `calc(${((c.pos - min) / span) * 100}% - ${((c.pos - min) / span) * 14}px)`;
  upButton.onclick = () => doAct(`scroll ${c.id} line-up`);
  downButton.onclick = () => doAct(`scroll ${c.id} line-down`);
  track.onclick = (event) => {
    if (event.target === thumb) return;
    const box = thumb.getBoundingClientRect();
    doAct(`scroll ${c.id} ${event.clientY < box.top ? "page-up" : "page-down"}`);
  };
  e.append(upButton, track, downButton);
  return e;
}

function drawPages(container, pages, panel) {
  // The panel is drawn anew from each state; the control that had the focus keeps it, so that
  // a person can type a value, press Tab and type the next.
  const focused = container.contains(document.activeElement) ? document.activeElement.dataset.control : undefined;
  container.replaceChildren();
  pages.forEach((page, i) => {
    const rollup = element("div", "rollup");
    rollup.dataset.title = page.title;
    rollup.classList.toggle("closed", page.closed);
    const title = element("div", "rollup-title", page.title);
    title.onclick = () => send("rollup", { panel, page: i, closed: !page.closed });
    rollup.append(title);
    if (!page.closed) {
      const body = element("div", "rollup-body");
      body.style.width = `${page.size[0] * SCALE}px`;
      body.style.height = `${page.size[1] * SCALE}px`;
      page.controls.forEach((c, at) => body.append(drawControl(c, panel, true, i, at)));
      rollup.append(body);
    }
    container.append(rollup);
  });
  if (focused === undefined) return;
  const again = container.querySelector(`[data-control="${focused}"]`);
  if (again && !again.disabled) {
    again.focus();
    if (again.select) again.select();
  }
}

// ---------------------------------------------------------------------------------------------
// Modal dialogs: the host's, shown as they opened, and the page's own colour picker and save.

/// What Escape does to the modal open: by default it only closes.
let cancelModal = null;

function openModal(title, build, onCancel = null) {
  cancelModal = onCancel;
  $("modal-title").textContent = title;
  const body = $("modal-body");
  body.replaceChildren();
  body.style.width = body.style.height = "";
  build(body);
  $("modal-shade").hidden = false;
}

function closeModal() {
  cancelModal = null;
  $("modal-shade").hidden = true;
}

/// Escape: the modal's own cancel, then closed.
function escapeModal() {
  const cancel = cancelModal;
  closeModal();
  if (cancel) cancel();
}

/// A dialog the host opened and cancelled for want of an answer: the person answers it here,
/// and the page sends the answer and the action again, as a script writes them.
function showDialog(dialog, request) {
  openModal(dialog.title, (body) => {
    body.style.width = `${dialog.size[0] * SCALE}px`;
    body.style.height = `${dialog.size[1] * SCALE}px`;
    let field = null;
    for (const c of dialog.controls) {
      const e = drawControl(c, request.panel, false);
      if (c.id === 1) e.onclick = () => answer(true);
      else if (c.id === 2) e.onclick = () => answer(false);
      if (c.kind === "edit" && !field) field = e;
      body.append(e);
    }
    // The value is typed where the host types `dialog ok VALUE`: a spinner's edit, else the
    // first edit.
    const valueControl = dialog.controls.find((c) => c.id === dialog.valueField);
    if (valueControl && valueControl.kind === "spinner" && valueControl.edit !== null)
      field = body.querySelector(`[data-control="${valueControl.edit}"]`) || field;
    if (field) {
      field.disabled = false;
      field.onkeydown = (event) => { if (event.key === "Enter") answer(true); };
      setTimeout(() => field.select(), 0);
    }
    function answer(ok) {
      closeModal();
      if (!ok) return; // the host cancelled it already
      const value = field ? field.value.trim() : "";
      send("action", {
        panel: request.panel,
        actions: [value ? `dialog ok ${value}` : "dialog ok", ...request.actions],
      });
    }
  });
}

/// The swatch's colour picker, one drag from opening to closing: it presses as it opens, each
/// slider's move reaches the host as it goes, OK releases and Cancel (or Escape) cancels,
/// putting the colour from before back.
function showPicker(c, panel) {
  const drag = liveDrag(panel, c.id);
  openModal("Color", (body) => {
    const grid = element("div", "picker");
    const preview = element("div", "preview");
    const values = [...c.color];
    const sliders = ["R", "G", "B"].map((name, i) => {
      const slider = element("input");
      Object.assign(slider, { type: "range", min: 0, max: 255, value: values[i] });
      slider.setAttribute("aria-label", name);
      const number = element("span", "", String(values[i]));
      slider.oninput = () => {
        values[i] = Number(slider.value);
        number.textContent = slider.value;
        preview.style.background = hex(values);
        drag.to(values.join(" "));
      };
      grid.append(element("span", "", name), slider, number);
      return slider;
    });
    preview.style.background = hex(values);
    grid.append(preview);
    const buttons = element("div", "buttons");
    const ok = element("button", "", "OK");
    const cancel = element("button", "", "Cancel");
    ok.onclick = () => { closeModal(); drag.end(true); };
    cancel.onclick = () => { closeModal(); drag.end(false); };
    buttons.append(ok, cancel);
    body.append(grid, buttons);
    sliders[0].focus();
  }, () => drag.end(false));
}

function showSave() {
  openModal("Save", (body) => {
    const form = element("div", "save-form");
    const label = element("label", "", "File: ");
    const path = element("input");
    path.id = "save-path";
    path.value = state.save.scene;
    label.append(path);
    const buttons = element("div", "buttons");
    const asScene = element("button", "", "Scene file");
    const asJson = element("button", "", "JSON");
    const cancel = element("button", "", "Cancel");
    const withExtension = (extension) => path.value.replace(/(\.[^./]*)?$/, extension);
    const save = async (extension) => {
      closeModal();
      const answer = await send("save", { path: withExtension(extension) });
      if (answer && answer.ok)
        showMessage(`Saved ${answer.saved}` + (answer.warnings.length ? ` (${answer.warnings.join("; ")})` : ""));
    };
    asScene.id = "save-scene";
    asJson.id = "save-json";
    asScene.onclick = () => save(".vsc");
    asJson.onclick = () => save(".json");
    cancel.onclick = closeModal;
    buttons.append(asScene, asJson, cancel);
    form.append(label, buttons);
    body.append(form);
  });
}

// ---------------------------------------------------------------------------------------------
// The page as the state says.

/// A gizmo chosen in the outliner is edited as `edit NAME` edits it, or, in a pick mode,
/// picked as `pick NAME` picks it; a map or material opens in the editor.
function drawList(id, names, kind, selected) {
  const list = $(id);
  list.replaceChildren();
  for (const name of names) {
    const item = element("li", "", name);
    item.dataset.name = name;
    item.classList.toggle("selected", name === selected);
    if (kind !== "gizmo") item.onclick = () => send("open", { kind, name });
    else item.onclick = () => (state.pickMode ? act(actedOn, `pick ${name}`) : act("command", `edit ${name}`));
    list.append(item);
  }
}

function draw(next) {
  state = next;
  $("scene-name").textContent = state.scene;
  $("undo").disabled = state.undo === 0;
  $("redo").disabled = state.redo === 0;
  const editorName = state.editor ? state.editor.name : null;
  drawList("gizmos", state.outliner.gizmos, "gizmo", state.selected);
  drawList("maps", state.outliner.maps, "map", state.editor && state.editor.kind === "map" ? editorName : null);
  drawList("materials", state.outliner.materials, "material",
           state.editor && state.editor.kind === "material" ? editorName : null);
  drawPages($("command-pages"), state.command, "command");
  if (!state.command.length)
    $("command-pages").append(element("p", "hint", "Select a gizmo in the outliner or the viewport."));
  const editor = $("editor-pages");
  if (!state.editor) {
    $("editor-title").textContent = "Material Editor";
  } else {
    const below = state.editor.depth > 0 && state.editor.showing ? ` \u203a ${state.editor.showing}` : "";
    $("editor-title").textContent = `Material Editor \u2014 ${state.editor.name}${below}`;
    if (state.editor.pages) drawPages(editor, state.editor.pages, "editor");
    else editor.replaceChildren(element("p", "error", state.editor.error));
  }
  $("time").value = state.time;
  showFrame(state.time);
  $("animate").setAttribute("aria-pressed", String(state.animate));
  $("viewport").classList.toggle("picking", state.pickMode);
  $("pick-hint").hidden = !state.pickMode;
  drawViewport();
}

function showFrame(ticks) {
  $("time-text").textContent = `Frame ${Math.round((ticks / 160) * 100) / 100}`;
}

function drawViewport() {
  const { width, height } = state.view;
  const viewport = $("viewport");
  viewport.style.width = `${width + 4}px`;
  viewport.style.height = `${height + 4}px`;
  const image = $("render");
  image.style.width = `${width}px`;
  image.style.height = `${height}px`;
  const canvas = $("outlines");
  canvas.width = width;
  canvas.height = height;
  const g = canvas.getContext("2d");
  g.clearRect(0, 0, width, height);
  g.lineWidth = 1;
  for (const outline of state.outlines) {
    g.strokeStyle = outline.color;
    g.beginPath();
    const l = outline.lines;
    for (let i = 0; i + 3 < l.length; i += 4) {
      g.moveTo(l[i] + 0.5, l[i + 1] + 0.5);
      g.lineTo(l[i + 2] + 0.5, l[i + 3] + 0.5);
    }
    g.stroke();
  }
}

// ---------------------------------------------------------------------------------------------
// The viewport: a click selects or picks, a drag orbits the view, the wheel zooms.

function setUpViewport() {
  const viewport = $("outlines");
  let down = null;
  let pending = [0, 0];
  let sending = false;
  const flush = async () => {
    if (sending || (pending[0] === 0 && pending[1] === 0)) return;
    const orbit = pending;
    pending = [0, 0];
    sending = true;
    await send("view", { orbit });
    sending = false;
    flush();
  };
  viewport.addEventListener("mousedown", (event) => {
    if (event.button !== 0) return;
    down = { x: event.offsetX, y: event.offsetY, lastX: event.clientX, lastY: event.clientY, moved: false };
  });
  window.addEventListener("mousemove", (event) => {
    if (!down) return;
    const dx = event.clientX - down.lastX, dy = event.clientY - down.lastY;
    if (!down.moved && Math.hypot(event.offsetX - down.x, event.offsetY - down.y) < CLICK_SLOP &&
        event.target === viewport) return;
    down.moved = true;
    down.lastX = event.clientX;
    down.lastY = event.clientY;
    pending = [pending[0] + dx, pending[1] + dy];
    flush();
  });
  window.addEventListener("mouseup", (event) => {
    if (!down) return;
    const click = !down.moved;
    const at = [down.x, down.y];
    down = null;
    if (click && event.button === 0) send("viewport", { click: at });
  });
  viewport.addEventListener("contextmenu", (event) => {
    event.preventDefault();
    send("viewport", { rightClick: true });
  });
  viewport.addEventListener("wheel", (event) => {
    event.preventDefault();
    send("view", { zoom: event.deltaY > 0 ? 1.1 : 1 / 1.1 });
  }, { passive: false });
}

// ---------------------------------------------------------------------------------------------
// Renders arrive as events: progress, then each pass's image.

// The render that shows the page's latest state: its generation, told with every answer. The
// image element carries it (data-wanted) beside the generation and pass it shows, so that a
// person (and a test) can tell a render that is up to date from one still coming.
let shown = { generation: 0, pass: -1 };
let wanted = 0;

function awaitRender(generation) {
  if (generation <= wanted) return;
  wanted = generation;
  $("render").dataset.wanted = wanted;
  if (shown.generation < wanted) $("render-text").textContent = "Rendering\u2026";
}

function listen() {
  const events = new EventSource(`api/events?token=${TOKEN}`);
  const showImage = (e) => {
    shown = { generation: e.generation, pass: e.pass };
    const image = $("render");
    image.src = `render.png?token=${TOKEN}&g=${e.generation}&p=${e.pass}`;
    image.dataset.generation = e.generation;
    image.dataset.pass = e.pass;
  };
  events.addEventListener("render", (message) => {
    const e = JSON.parse(message.data);
    // A render that a newer one replaced says nothing of how the newer one goes; its image,
    // newer than the one shown, is still closer to the scene (a drag's coarse images, each
    // made stale by the next step), and the status keeps saying a render is coming.
    if (e.generation < wanted) {
      if (e.done && !e.error && e.generation > shown.generation) showImage(e);
      return;
    }
    const pass = e.pass === 0 ? "coarse" : "full";
    if (e.error) {
      $("render-text").textContent = `Render failed: ${e.error}`;
      return;
    }
    $("render-progress").value = e.percent;
    $("render-text").textContent = e.done ? `Rendered (${pass})` : `Rendering ${pass} ${e.percent} %`;
    if (e.done && (e.generation > shown.generation ||
                   (e.generation === shown.generation && e.pass > shown.pass)))
      showImage(e);
  });
  events.onerror = () => { $("render-text").textContent = "Lost the studio"; };
}

async function start() {
  $("undo").onclick = () => act("command", "undo");
  $("redo").onclick = () => act("command", "redo");
  $("save").onclick = showSave;
  $("quit").onclick = async () => {
    await fetch(`api/quit?token=${TOKEN}`, { method: "POST", headers: { "Content-Type": "application/json" }, body: "{}" });
    document.body.replaceChildren(element("p", "hint", "The studio has stopped. You may close this page."));
  };
  $("view-reset").onclick = () => send("view", { reset: true });
  $("view-to-scene").onclick = () => send("view", { toScene: true });
  $("animate").onclick = () => act("command", `animate ${state.animate ? "off" : "on"}`);
  // The frame shows as the slider moves; the time goes when it is let go.
  $("time").oninput = () => showFrame(Number($("time").value));
  $("time").onchange = () => act("command", `time ${$("time").value}`);
  document.addEventListener("keydown", (event) => {
    if (!$("modal-shade").hidden) {
      if (event.key === "Escape") escapeModal();
      return;
    }
    // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) as in every editor, except while typing in a field.
    if (!(event.ctrlKey || event.metaKey) || event.target.tagName === "INPUT") return;
    const key = event.key.toLowerCase();
    if (key === "z" && !event.shiftKey) act("command", "undo");
    else if (key === "y" || (key === "z" && event.shiftKey)) act("command", "redo");
    else return;
    event.preventDefault();
  });
  setUpViewport();
  listen();
  const response = await fetch(`api/state?token=${TOKEN}`);
  const first = await response.json();
  awaitRender(first.render);
  draw(first);
}

start();
