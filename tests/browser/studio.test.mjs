// Velorin Studio in a real browser: Debian's Chromium, headless, driven by playwright-core, as
// a person uses the studio on the demo scene. Run by scripts/run-tests (npm test here), with
// VELORIN_BUILD naming the build folder (build/release by default). Screenshots go to
// VELORIN_SCREENSHOTS (the build folder's studio-screenshots by default).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const BUILD = path.resolve(process.env.VELORIN_BUILD || path.join(ROOT, "build/release"));
const VELORIN = path.join(BUILD, "velorin");
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const SHOTS = path.resolve(process.env.VELORIN_SCREENSHOTS || path.join(BUILD, "studio-screenshots"));

// The demo's Moss sphere rollup (resources/gizmo_dialog_ids.h).
const NOISE_REGULAR = 1000;
const LEVELS_EDIT = 1110;
const END_RADIUS_EDIT = 1102;
const END_RADIUS_SPIN = 1103;
// The blend map's panel (resources/map_dialog_ids.h).
const MAP_PICK = 1063;
const MAP_GIZMO_LIST = 1065;
const START_RADIUS_EDIT = 1100;
const START_RADIUS_SPIN = 1101;
// The blend material's panel (resources/material_dialog_ids.h): row 0 shows the Base slot,
// row 1 slot 2, "Moss".
const PICK_ROW_1 = 1003;
const GIZMOS_ROW_1 = 1081;
const SUB_MTL_0 = 1030;
const SLOT_COLOR_0 = 1070;
const SET_NUMBER = 1060;
const SLOT_ENABLED_3 = 1043;
const NUM_SLOTS = 1061;
// The Set Number dialog's edit, and the material editor's own Go to Parent (host/ui).
const NUMBER_EDIT = 1110;
const GO_TO_PARENT = 4001;
// The standard material's diffuse map button (host/ui).
const DIFFUSE_MAP = 4015;
// Where the Ground material is evaluated: inside Moss's reach and just past its old end.
const POINTS = "-80 30 0 0 0 1\n-10 30 0 0 0 1\n-80 -60 0 0 0 1\n20 60 0 0 0 1\n";

// Generous, for a machine busy with other builds: the test waits for conditions, never for
// fixed times, so these only bound how long a failure takes to show.
const STEP_TIMEOUT = 120000;
const RENDER_TIMEOUT = 300000;

const haveChromium = fs.existsSync(CHROMIUM);

/// Starts `velorin studio` on the scene and resolves with its address.
function startStudio(scene, cwd) {
  const studio = spawn(VELORIN, ["studio", scene], { cwd, stdio: ["ignore", "pipe", "pipe"] });
  let out = "", err = "";
  studio.stderr.on("data", (d) => { err += d; });
  const exited = new Promise((resolve) => studio.on("exit", (code, signal) => resolve({ code, signal })));
  const address = new Promise((resolve, reject) => {
    studio.stdout.on("data", (d) => {
      out += d;
      const match = out.match(/http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]+/);
      if (match) resolve(match[0]);
    });
    exited.then(({ code }) => reject(new Error(`velorin studio ended (${code}): ${err}`)));
  });
  return { studio, address, exited, output: () => out + err };
}

function velorin(args, input = "") {
  return execFileSync(VELORIN, args, { input, encoding: "utf8" });
}

/// The render the page shows, as bytes, with the generation and pass it came from.
async function shownRender(page) {
  return page.evaluate(async () => {
    const image = document.getElementById("render");
    const bytes = new Uint8Array(await (await fetch(image.src)).arrayBuffer());
    return { generation: Number(image.dataset.generation), pass: Number(image.dataset.pass),
             bytes: Array.from(bytes) };
  });
}

/// Waits until the page shows the full render of what it shows now (the generation the
/// studio's last answer named).
async function waitForFullRender(page) {
  await page.waitForFunction(() => {
    const image = document.getElementById("render");
    const generation = Number(image.dataset.generation);
    return generation > 0 && generation >= Number(image.dataset.wanted) &&
      image.dataset.pass === "1" && image.complete;
  }, null, { timeout: RENDER_TIMEOUT });
}

/// Waits until every request the page made is answered.
async function waitForQuiet(page) {
  await page.waitForFunction(() => document.body.dataset.pending === "0");
}

/// A point on gizmo `name`'s outline, away from every other gizmo's, for a click to find it.
async function clickPointOf(page, name) {
  return page.evaluate((name) => {
    const near = (x, y, lines) => {
      for (let i = 0; i + 3 < lines.length; i += 4) {
        const [ax, ay, bx, by] = lines.slice(i, i + 4);
        const dx = bx - ax, dy = by - ay;
        const t = Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy || 1)));
        if (Math.hypot(ax + t * dx - x, ay + t * dy - y) < 8) return true;
      }
      return false;
    };
    const { outlines, view } = window.studioState();
    const mine = outlines.find((o) => o.name === name).lines;
    const others = outlines.filter((o) => o.name !== name).map((o) => o.lines);
    for (let i = 0; i + 3 < mine.length; i += 4) {
      const x = Math.round((mine[i] + mine[i + 2]) / 2), y = Math.round((mine[i + 1] + mine[i + 3]) / 2);
      if (x < 2 || y < 2 || x >= view.width - 2 || y >= view.height - 2) continue;
      if (!others.some((lines) => near(x, y, lines))) return { x, y };
    }
    return null;
  }, name);
}

test("velorin studio in headless Chromium", { skip: !haveChromium && `chromium is not installed at ${CHROMIUM}: skipped` }, async (t) => {
  fs.mkdirSync(SHOTS, { recursive: true });
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "velorin-studio-"));
  fs.copyFileSync(path.join(ROOT, "examples/demo.json"), path.join(work, "demo.json"));
  const { studio, address, exited, output } = startStudio("demo.json", work);
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(work, "profile-")), {
    executablePath: CHROMIUM, headless: true, args, viewport: { width: 1560, height: 880 },
  });
  const errors = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on("pageerror", (e) => errors.push(e.message));
    page.setDefaultTimeout(STEP_TIMEOUT);
    // The command panel's control `id` as the studio's last state has it.
    await page.addInitScript(() => {
      window.commandControl = (id) => window.studioState().command.flatMap((p) => p.controls)
        .find((c) => c.id === id);
    });
    await page.goto(await address);
    await page.waitForSelector("#gizmos li");
    await waitForFullRender(page);

    await t.test("selecting Moss in the outliner shows its rollup", async () => {
      await page.click('#gizmos li[data-name="Moss"]');
      await page.waitForSelector(`#command-pages [data-control="${END_RADIUS_SPIN}"]`);
      assert.equal(await page.textContent("#command-pages .rollup-title"), "VelSphere Parameters");
      assert.match(await page.getAttribute('#gizmos li[data-name="Moss"]', "class"), /selected/);
    });

    await t.test("choosing Regular noise greys Levels", async () => {
      const levels = `#command-pages [data-control="${LEVELS_EDIT}"]`;
      assert.equal(await page.isDisabled(levels), false);
      await page.click(`#command-pages [data-control="${NOISE_REGULAR}"] input`);
      await page.waitForFunction((s) => document.querySelector(s).disabled, levels);
      assert.equal(await page.isChecked(`#command-pages [data-control="${NOISE_REGULAR}"] input`), true);
      await page.screenshot({ path: path.join(SHOTS, "studio-regular-noise.png") });
    });

    let endRadius;
    await t.test("dragging End Radius changes the render", async () => {
      await waitForFullRender(page);
      const before = await shownRender(page);
      const box = await page.locator(`#command-pages [data-control="${END_RADIUS_SPIN}"]`).boundingBox();
      const x = box.x + box.width / 2, y = box.y + box.height / 2;
      await page.mouse.move(x, y);
      await page.mouse.down();
      for (let step = 1; step <= 10; ++step) await page.mouse.move(x, y - 4 * step);
      await page.mouse.up();
      // The studio's answer to the release, not a value the drag passed on its way.
      await waitForQuiet(page);
      await page.waitForFunction((id) => commandControl(id).value > 80, END_RADIUS_SPIN);
      endRadius = await page.evaluate((id) => commandControl(id).value, END_RADIUS_SPIN);
      assert.equal(await page.inputValue(`#command-pages [data-control="${END_RADIUS_EDIT}"]`),
                   endRadius.toFixed(1));
      await waitForFullRender(page);
      const after = await shownRender(page);
      assert.ok(after.generation > before.generation, "a new render came");
      assert.notDeepEqual(after.bytes, before.bytes, "the render follows the edit");
      await page.screenshot({ path: path.join(SHOTS, "studio-end-radius.png") });
    });

    await t.test("a spinner's drag reaches the panel before the release, one undo step", async () => {
      await waitForQuiet(page);
      const value = () => page.evaluate((id) => commandControl(id).value, END_RADIUS_SPIN);
      const undo = () => page.evaluate(() => window.studioState().undo);
      const wanted = () => page.evaluate(() => Number(document.getElementById("render").dataset.wanted));
      const [start, before, renderBefore] = [await value(), await undo(), await wanted()];
      const box = await page.locator(`#command-pages [data-control="${END_RADIUS_SPIN}"]`).boundingBox();
      const x = box.x + box.width / 2, y = box.y + box.height / 2;
      await page.mouse.move(x, y);
      await page.mouse.down();
      for (let step = 1; step <= 5; ++step) await page.mouse.move(x, y - 4 * step);
      // The button still down: the studio's own panel has the value on the way, and a render
      // of it was asked for.
      await page.waitForFunction(([id, v]) => commandControl(id).value > v, [END_RADIUS_SPIN, start]);
      const midway = await value();
      assert.equal(await undo(), before, "no undo step while the mouse is down");
      assert.ok((await wanted()) > renderBefore, "the render follows the drag as it goes");
      for (let step = 6; step <= 10; ++step) await page.mouse.move(x, y - 4 * step);
      await page.mouse.up();
      await waitForQuiet(page);
      assert.ok((await value()) > midway, "the drag went on to the release");
      assert.equal(await undo(), before + 1, "the whole drag is one undo step");
      await page.click("#undo");
      await page.waitForFunction(([id, v]) => commandControl(id).value === v, [END_RADIUS_SPIN, start]);
      assert.equal(await undo(), before, "one undo takes the whole drag back");
      await waitForQuiet(page);
    });

    await t.test("orbiting the view leaves the scene's camera", async () => {
      const view = await page.locator("#outlines").boundingBox();
      const before = await page.evaluate(() => window.studioState().view.position);
      await page.mouse.move(view.x + 300, view.y + 300);
      await page.mouse.down();
      for (let step = 1; step <= 5; ++step) await page.mouse.move(view.x + 300 + 8 * step, view.y + 300);
      await page.mouse.up();
      await page.waitForFunction((p) => JSON.stringify(window.studioState().view.position) !== JSON.stringify(p), before);
      await page.click("#view-reset");
      await page.waitForFunction((p) => JSON.stringify(window.studioState().view.position) === JSON.stringify(p), before);
    });

    /// Presses `pick` in the editor, clicks gizmo `name` in the viewport and sees it in `list`;
    /// with `undo`, undoes that and sees it gone.
    async function pickInViewport(pick, list, name, undo) {
      await page.click(`#editor-pages [data-control="${pick}"]`);
      await page.waitForFunction(() => window.studioState().pickMode);
      assert.equal(await page.isVisible("#pick-hint"), true);
      const at = await clickPointOf(page, name);
      assert.ok(at, `${name} shows in the view`);
      const view = await page.locator("#outlines").boundingBox();
      await page.mouse.click(view.x + at.x, view.y + at.y);
      const listed = `#editor-pages [data-control="${list}"]`;
      await page.waitForFunction(([s, name]) => new RegExp(name).test(document.querySelector(s).textContent),
                                 [listed, name]);
      await page.screenshot({ path: path.join(SHOTS, `studio-pick-${pick}.png`) });
      if (!undo) return;
      await page.click("#undo");
      await page.waitForFunction(([s, name]) => !new RegExp(name).test(document.querySelector(s).textContent),
                                 [listed, name]);
    }

    // The map's pick makes no undo step (velorin panel says "nothing to undo" after it too).
    await t.test("the map's Pick, then a click on a gizmo in the viewport, lists it", async () => {
      await page.click('#maps li[data-name="Stripes"]');
      await page.waitForSelector(`#editor-pages [data-control="${MAP_PICK}"]`);
      await pickInViewport(MAP_PICK, MAP_GIZMO_LIST, "Rust", false);
      // The picture in the README: a gizmo's rollup, a map's panel and the render they make.
      await waitForFullRender(page);
      await page.screenshot({ path: path.join(SHOTS, "studio.png") });
    });

    await t.test("Ground: Pick on a row, a click on a gizmo in the viewport lists it; undo", async () => {
      await page.click('#materials li[data-name="Ground"]');
      await page.waitForSelector(`#editor-pages [data-control="${PICK_ROW_1}"]`);
      // Three slots: the panel's fourth and fifth rows are hidden, every control of them.
      assert.equal(await page.isVisible(`#editor-pages [data-control="${SLOT_ENABLED_3}"]`), false);
      assert.equal(await page.isVisible(`#editor-pages [data-control="${SLOT_ENABLED_3 - 1}"]`), true);
      await pickInViewport(PICK_ROW_1, GIZMOS_ROW_1, "Band", true);
    });

    await t.test("in a pick mode, a gizmo chosen in the outliner is picked", async () => {
      const listed = `#editor-pages [data-control="${GIZMOS_ROW_1}"]`;
      await page.click(`#editor-pages [data-control="${PICK_ROW_1}"]`);
      await page.waitForFunction(() => window.studioState().pickMode);
      await page.click('#gizmos li[data-name="Halo"]');
      await page.waitForFunction((s) => /Halo/.test(document.querySelector(s).textContent), listed);
      assert.equal(await page.evaluate(() => window.studioState().selected), "Moss", "picking selects nothing");
      await page.click("#undo");
      await page.waitForFunction((s) => !/Halo/.test(document.querySelector(s).textContent), listed);
    });

    await t.test("saving as JSON writes what velorin eval reads as the edits", async () => {
      await page.click("#save");
      await page.fill("#save-path", path.join(work, "saved.vsc"));
      await page.click("#save-json");
      await page.waitForFunction(() => /Saved/.test(document.getElementById("message").textContent));
      const saved = path.join(work, "saved.json");
      assert.ok(fs.existsSync(saved));
      // The page's edits, as a script writes them, through velorin panel.
      fs.writeFileSync(path.join(work, "edits.txt"),
                       `click ${NOISE_REGULAR}\nspin ${END_RADIUS_SPIN} ${endRadius}\n`);
      velorin(["panel", path.join(work, "demo.json"), "--gizmo", "Moss", "--script",
               path.join(work, "edits.txt"), "--save", path.join(work, "scripted.vsc")]);
      const eval_ = (scene) => velorin(["eval", scene, "--material", "Ground"], POINTS);
      assert.equal(eval_(saved), eval_(path.join(work, "scripted.vsc")));
      assert.notEqual(eval_(saved), eval_(path.join(work, "demo.json")));
      const ground = JSON.parse(fs.readFileSync(saved, "utf8")).materials.find((m) => m.name === "Ground");
      assert.deepEqual(ground.slots[1].gizmos, ["Moss", "Moss Patch"], "the undone pick is not saved");
    });

    // The rest of what a person does with the panels, each undone so that what follows starts
    // from the same scene.
    const undoCount = () => page.evaluate(() => window.studioState().undo);
    const editorControl = (id) => page.evaluate((id) =>
      window.studioState().editor.pages.flatMap((p) => p.controls).find((c) => c.id === id), id);

    await t.test("Set Number opens as a modal; its answer adds rows", async () => {
      const before = await undoCount();
      await page.click(`#editor-pages [data-control="${SET_NUMBER}"]`);
      await page.waitForSelector("#modal-shade:not([hidden])");
      assert.equal(await page.textContent("#modal-title"), "Set Number of Materials");
      await page.screenshot({ path: path.join(SHOTS, "studio-set-number.png") });
      await page.fill(`#modal-body [data-control="${NUMBER_EDIT}"]`, "5");
      await page.press(`#modal-body [data-control="${NUMBER_EDIT}"]`, "Enter");
      await page.waitForSelector("#modal-shade[hidden]", { state: "attached" });
      await page.waitForFunction((id) => window.studioState().editor.pages[0].controls
        .find((c) => c.id === id).text === "5", NUM_SLOTS);
      await page.click("#undo");
      await page.waitForFunction((n) => window.studioState().undo === n, before);
      assert.equal((await editorControl(NUM_SLOTS)).text, "3");
    });

    await t.test("a swatch's picker: Cancel leaves the colour, OK sets it", async () => {
      const swatch = `#editor-pages [data-control="${SLOT_COLOR_0}"]`;
      const { color } = await editorControl(SLOT_COLOR_0);
      const before = await undoCount();
      const choose = async (button) => {
        await page.click(swatch);
        await page.waitForSelector("#modal-shade:not([hidden])");
        await page.fill('#modal-body input[aria-label="R"]', "250");
        await page.click(`#modal-body button:text-is("${button}")`);
      };
      const answers = await page.evaluate(() => Number(document.body.dataset.answers));
      await choose("Cancel");
      await page.waitForSelector("#modal-shade[hidden]", { state: "attached" });
      await page.waitForFunction((n) => Number(document.body.dataset.answers) > n, answers);
      await waitForQuiet(page);
      assert.equal(await page.$("#message.error"), null, "the cancel was taken");
      assert.deepEqual((await editorControl(SLOT_COLOR_0)).color, color);
      assert.equal(await undoCount(), before, "a cancelled drag leaves no undo step");
      await choose("OK");
      await page.waitForFunction((id) => window.studioState().editor.pages[0].controls
        .find((c) => c.id === id).color[0] === 250, SLOT_COLOR_0);
      // The colour shows while the picker drags: the release is what makes the undo step.
      await waitForQuiet(page);
      assert.equal(await undoCount(), before + 1, "the drag is one undo step");
      assert.deepEqual((await editorControl(SLOT_COLOR_0)).color.slice(1), color.slice(1));
      await page.click("#undo");
      await waitForQuiet(page);
      await page.waitForFunction((n) => window.studioState().undo === n, before);
      assert.deepEqual((await editorControl(SLOT_COLOR_0)).color, color);
    });

    await t.test("the picker's drag shows in the panel as it goes; Cancel restores the colour", async () => {
      const swatch = `#editor-pages [data-control="${SLOT_COLOR_0}"]`;
      const { color } = await editorControl(SLOT_COLOR_0);
      const before = await undoCount();
      await page.click(swatch);
      await page.waitForSelector("#modal-shade:not([hidden])");
      const green = color[1] === 7 ? 8 : 7;
      await page.fill('#modal-body input[aria-label="G"]', String(green));
      await page.waitForFunction(([id, g]) => window.studioState().editor.pages[0].controls
        .find((c) => c.id === id).color[1] === g, [SLOT_COLOR_0, green]);
      assert.equal(await page.isHidden("#modal-shade"), false, "the picker is still open");
      assert.equal(await undoCount(), before, "no undo step while the picker is open");
      await page.click('#modal-body button:text-is("Cancel")');
      await waitForQuiet(page);
      assert.equal(await page.$("#message.error"), null, "the cancel was taken");
      assert.deepEqual((await editorControl(SLOT_COLOR_0)).color, color, "the colour from before");
      assert.equal(await undoCount(), before, "a cancelled drag leaves no undo step");
    });

    await t.test("a sub-material or sub-map opens below, with the way back", async () => {
      await page.click(`#editor-pages [data-control="${SUB_MTL_0}"]`);
      await page.waitForFunction(() => window.studioState().editor.depth === 1);
      assert.match(await page.textContent("#editor-title"), /Ground \u203a Stone/);
      await page.click(`#editor-pages [data-control="${GO_TO_PARENT}"]`);
      await page.waitForFunction(() => window.studioState().editor.depth === 0);
      await page.waitForSelector(`#editor-pages [data-control="${SET_NUMBER}"]`);
      // A standard material's diffuse map opens below it the same way.
      await page.click('#materials li[data-name="Painted"]');
      await page.click(`#editor-pages [data-control="${DIFFUSE_MAP}"]:text-is("Stripes")`);
      await page.waitForFunction(() => window.studioState().editor.showing === "Stripes");
      assert.match(await page.textContent("#editor-title"), /Painted \u203a Stripes/);
      await page.click(`#editor-pages [data-control="${GO_TO_PARENT}"]`);
      await page.waitForFunction(() => window.studioState().editor.showing === "Painted");
    });

    await t.test("a typed value goes to its spinner, and Tab moves on to the next", async () => {
      const before = await undoCount();
      const start = `#command-pages [data-control="${START_RADIUS_EDIT}"]`;
      await page.fill(start, "31.5");
      await page.press(start, "Tab");
      await page.waitForFunction((id) => commandControl(id).value === 31.5, START_RADIUS_SPIN);
      assert.equal(await page.evaluate(() => document.activeElement.dataset.control), String(END_RADIUS_EDIT));
      await page.click("#undo");
      await page.waitForFunction((n) => window.studioState().undo === n, before);
    });

    await t.test("Auto Key and the time slider", async () => {
      await page.click("#animate");
      await page.waitForFunction(() => window.studioState().animate);
      assert.equal(await page.getAttribute("#animate", "aria-pressed"), "true");
      await page.fill("#time", "1600");
      await page.waitForFunction(() => window.studioState().time === 1600);
      assert.equal(await page.textContent("#time-text"), "Frame 10");
      await page.click("#animate");
      await page.waitForFunction(() => !window.studioState().animate);
    });

    await t.test("a rolled-up page rolls down from its title", async () => {
      await page.click('#command-pages .rollup[data-title="About Velorin"] .rollup-title');
      await page.waitForSelector('#command-pages .rollup[data-title="About Velorin"]:not(.closed) .rollup-body');
      // Its emblem is the module's own picture, 66 by 54 pixels.
      await page.waitForFunction(() => {
        const emblem = document.querySelector('#command-pages .rollup[data-title="About Velorin"] img.bitmap');
        return emblem && emblem.complete && emblem.naturalWidth === 66 && emblem.naturalHeight === 54;
      });
    });

    await t.test("a refused action is told on the page", async () => {
      await page.evaluate(() => act("command", "click 99999"));
      await page.waitForFunction(() => document.querySelector("#message.error"));
      assert.equal(await page.textContent("#message"), "no control 99999 in the panel");
    });

    await t.test("a reloaded page shows the render it left", async () => {
      await waitForFullRender(page);
      const before = await shownRender(page);
      await page.reload();
      await page.waitForSelector("#gizmos li");
      await waitForFullRender(page);
      assert.deepEqual(await shownRender(page), before);
    });

    assert.deepEqual(errors, [], "the page ran without errors");
  } finally {
    await context.close();
  }
  // Closing the page stops the studio, cleanly.
  const timer = setTimeout(() => studio.kill("SIGKILL"), 60000);
  const { code } = await exited;
  clearTimeout(timer);
  assert.equal(code, 0, output());
  assert.match(output(), /Velorin Studio stopped\./);
  fs.rmSync(work, { recursive: true, force: true });
});
