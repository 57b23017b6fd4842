// velorin, the command-line host: loads the Velorin module the way the modelling host does,
// then renders, evaluates and saves scenes through it, works its panels, or lists what it
// offers.
#include "app/base/app_error.h"
#include "app/base/program_version.h"
#include "app/commands/commands.h"
#include "app/commands/module_loading.h"
#include "app/image/texture_file.h"
#include "app/plain_number.h"
#include "app/scene/camera.h"
#include "app/synopsis_formatter.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
// More threads than this would only wait for tiles.
constexpr int MAX_THREADS = 4096;

const char* const LENIENT_HELP =
    "Go on with a scene file that loses objects on load (classes no module offers, images that "
    "cannot be read), with a warning for each, instead of refusing it";

const char* const MODULE_HELP =
    "\nEvery command also takes --module PATH, the module to load (default: $VELORIN_MODULE, "
    "else Velorin.dlt beside the program).\n";

struct CommandLine {
    CLI::App app{"velorin: the command-line host of the Velorin gizmo blend module. SCENE is a "
                 "JSON scene or a scene file written by \"velorin save\".",
                 "velorin"};
    std::shared_ptr<SynopsisFormatter> formatter = std::make_shared<SynopsisFormatter>();
    std::string moduleOption;
    RenderRequest render;
    EvalRequest eval;
    SaveRequest save;
    PanelRequest panel;
    SliceRequest slice;
    StudioRequest studio;
    CLI::App* renderCommand = nullptr;
    CLI::App* evalCommand = nullptr;
    CLI::Option_group* evalTarget = nullptr;
    CLI::App* saveCommand = nullptr;
    CLI::App* sliceCommand = nullptr;
    CLI::App* panelCommand = nullptr;
    CLI::Option_group* panelTarget = nullptr;
    CLI::App* studioCommand = nullptr;
    CLI::App* classesCommand = nullptr;
    CLI::App* paramsCommand = nullptr;
    std::string paramsClass;

    CommandLine() {
        // Before the commands are added, which take the formatter over.
        app.formatter(formatter);
        app.require_subcommand(1);
        app.set_version_flag("--version", std::string("velorin ") + ProgramVersion());
        app.add_option("--module", moduleOption,
                       "The module to load (default: $VELORIN_MODULE, else Velorin.dlt beside "
                       "the program)")
            ->type_name("PATH");

        renderCommand = app.add_subcommand(
            "render", "Render SCENE (or the built-in demo scene) to an image: PNG, OpenEXR, TIFF "
                      "or JPEG, as the output's extension says");
        renderCommand->add_option("SCENE", render.scene,
                                  "The scene, - to read it from standard input; the demo scene "
                                  "when left out");
        renderCommand
            ->add_option("-o,--output", render.output,
                         "The image to write: .png, .exr, .tif, .tiff, .jpg or .jpeg; runs of # "
                         "become the zero-padded frame number; - writes a PNG to standard output")
            ->type_name("OUT.png")
            ->capture_default_str();
        renderCommand
            ->add_option("--width", render.width,
                         "Image width (default: the scene camera's, or in its aspect to --height)")
            ->type_name("W")
            ->transform(PlainDecimal())
            ->check(CLI::Range(1, MAX_IMAGE_SIZE));
        renderCommand
            ->add_option("--height", render.height,
                         "Image height (default: the scene camera's, or in its aspect to "
                         "--width)")
            ->type_name("H")
            ->transform(PlainDecimal())
            ->check(CLI::Range(1, MAX_IMAGE_SIZE));
        renderCommand->add_option("-t,--threads", render.threads, "Render threads, 0 for all cores")
            ->type_name("N")
            ->transform(PlainDecimal())
            ->check(CLI::Range(0, MAX_THREADS))
            ->capture_default_str();
        CLI::Option* time =
            renderCommand
                ->add_option("--time", render.time,
                             "Time in whole ticks, 160 a frame (default: the scene's); "
                             "--frame takes fractions of a frame")
                ->type_name("T")
                ->transform(PlainDecimal());
        CLI::Option* frame =
            renderCommand
                ->add_option("--frame", render.frame,
                             "The frame to render, such as 12 or 12.5 (a whole number of ticks)")
                ->type_name("F")
                ->transform(PlainDecimal(true))
                ->excludes(time);
        renderCommand
            ->add_option_function<std::string>(
                "--frames",
                [this](const std::string& text) {
                    try {
                        render.frames = ParseFrameRange(text);
                    } catch (const std::invalid_argument& bad) {
                        throw CLI::ValidationError("--frames", bad.what());
                    }
                },
                "Render frames A to B, every STEP-th, one image each (the output needs #)")
            ->type_name("A:B[:STEP]")
            ->excludes(time)
            ->excludes(frame);
        renderCommand->add_option("--samples", render.samples, "Rays per pixel")
            ->type_name("N")
            ->transform(PlainDecimal())
            ->check(CLI::Range(1, MAX_SAMPLES_PER_PIXEL))
            ->capture_default_str();
        renderCommand
            ->add_option("--bit-depth", render.bitDepth,
                         "Bits per sample: PNG 8 or 16, OpenEXR 16 (half) or 32 (float), TIFF 8, "
                         "16 or 32 (float), JPEG 8 (default: the first)")
            ->type_name("N")
            ->transform(PlainDecimal())
            ->check(CLI::IsMember({8, 16, 32}));
        renderCommand->add_flag("--alpha", render.alpha,
                                "Add an alpha channel: the objects' coverage, the background "
                                "transparent");
        renderCommand->add_flag("--overlay", render.overlay,
                                "Draw the gizmos' viewport outlines over the image, in their "
                                "own colours (white when selected)");
        renderCommand->add_flag("--labels", render.labels,
                                "Draw the overlay with each gizmo's name beside it");
        renderCommand
            ->add_option("--field", render.field,
                         "Show, in place of the shading, the weight map NAME (or slot SLOT of "
                         "material MATERIAL, by its name or place, 0 for the base) gives every "
                         "visible point, as colours with a key")
            ->type_name("NAME|MATERIAL/SLOT");
        renderCommand->add_flag("-q,--quiet", render.quiet,
                                "Show no progress and no warnings of the scene's settings");
        renderCommand->add_flag("--lenient", render.lenient, LENIENT_HELP);
        renderCommand->footer(
            "Progress goes to standard error (a bar on a terminal, a line every 10 % otherwise, "
            "one line a frame for a range), then the time taken, the rate and the file written."
            "\n\nExample:\n"
            "  velorin render examples/animated_gizmo.json --frames 1:24 -o shot.####.exr --alpha "
            "--width 320\n");

        evalCommand = app.add_subcommand(
            "eval", "Evaluate a map (r g b a mono px py pz) or a material (r g b tr tg tb) of "
                    "SCENE at world points read one a line from standard input or --points: "
                    "\"x y z\" for a map, \"x y z nx ny nz\" for a material. Blank lines and "
                    "lines starting with # are skipped");
        evalCommand->add_option("SCENE", eval.scene, "The scene")->required();
        evalTarget = evalCommand->add_option_group("Target", "What to evaluate");
        evalTarget->add_option("--map", eval.map, "The map to evaluate")
            ->type_name("NAME")
            ->excludes(
                evalTarget->add_option("--material", eval.material, "The material to evaluate")
                    ->type_name("NAME"));
        evalTarget->require_option(1);
        evalCommand
            ->add_option("--time", eval.time,
                         "Time in whole ticks, 160 a frame (default: the scene's)")
            ->type_name("T")
            ->transform(PlainDecimal());
        evalCommand->add_option("--points", eval.points, "Read the points from this file")
            ->type_name("FILE");
        evalCommand->add_flag("-q,--quiet", eval.quiet, "Show no warnings of the scene's settings");
        evalCommand->add_flag("--lenient", eval.lenient, LENIENT_HELP);
        evalCommand->add_option("-t,--threads", eval.threads, "Threads, 0 for all cores")
            ->type_name("N")
            ->check(CLI::Range(0, MAX_THREADS))
            ->capture_default_str();
        // By name only: a transformer to the enum would take its numbers too, and show them.
        evalCommand
            ->add_option_function<std::string>(
                "--format",
                [this](const std::string& name) {
                    const std::map<std::string, EvalFormat> formats{{"text", EvalFormat::TEXT},
                                                                    {"csv", EvalFormat::CSV},
                                                                    {"json", EvalFormat::JSON}};
                    auto found = formats.find(name);
                    if (found == formats.end())
                        throw CLI::ValidationError("--format",
                                                   "expected text, csv or json, not " + name);
                    eval.format = found->second;
                },
                "text (the default): numbers between blanks; csv: between commas under a header "
                "row; json: one object a line")
            ->type_name("text|csv|json");
        evalCommand->add_flag("--keep-lines", eval.keepLines,
                              "One output line per input line: blank and comment lines echoed "
                              "(and no CSV header)");
        evalCommand->footer("Example:\n  echo \"0 0 20\" | velorin eval examples/demo.json --map "
                            "Stripes\n");

        saveCommand = app.add_subcommand(
            "save", "Save SCENE as a scene file of the host, which every command reads as well, "
                    "or as a JSON scene for an output ending in .json");
        saveCommand->add_option("SCENE", save.scene, "The scene")->required();
        saveCommand
            ->add_option("-o,--output", save.output,
                         "The scene file to write; OUT.json writes a JSON scene that reads back "
                         "to the same numbers and pixels")
            ->type_name("OUT.vsc|OUT.json")
            ->required();
        saveCommand->add_flag("-q,--quiet", save.quiet, "Show no warnings of the scene's settings");
        saveCommand->add_flag("--lenient", save.lenient, LENIENT_HELP);
        saveCommand->footer("Example:\n  velorin save examples/demo.json -o demo.vsc && velorin "
                            "render demo.vsc -o demo.png\n  velorin save demo.vsc -o demo.json\n");

        sliceCommand = app.add_subcommand(
            "slice", "Draw the weight a map (or a material's slot) gives the points of a plane, "
                     "seen square-on, as colours with a key, and the gizmos' outlines over it");
        sliceCommand->add_option("SCENE", slice.scene, "The scene")->required();
        sliceCommand
            ->add_option("--field", slice.field,
                         "The map NAME, or slot SLOT of material MATERIAL, by its name or place "
                         "(0 for the base)")
            ->type_name("NAME|MATERIAL/SLOT")
            ->required();
        sliceCommand
            ->add_option_function<std::string>(
                "--plane",
                [this](const std::string& text) {
                    try {
                        slice.options.plane = ParseSlicePlane(text);
                    } catch (const std::invalid_argument& bad) {
                        throw CLI::ValidationError("--plane", bad.what());
                    }
                },
                "The plane, square to a world axis: z=H is seen from above, y=H from the front, "
                "x=H from the right (default: z=0)")
            ->type_name("x=H|y=H|z=H");
        sliceCommand
            ->add_option_function<std::string>(
                "--extent",
                [this](const std::string& text) {
                    try {
                        slice.options.extent = ParseSliceExtent(text);
                    } catch (const std::invalid_argument& bad) {
                        throw CLI::ValidationError("--extent", bad.what());
                    }
                },
                "The rectangle shown, by its corners in the plane's right and up axes (x and y "
                "for z=H; default: every gizmo with a margin)")
            ->type_name("U0,V0,U1,V1");
        sliceCommand->add_option("-o,--output", slice.output, "The image to write")
            ->type_name("OUT.png")
            ->capture_default_str();
        sliceCommand
            ->add_option("--width", slice.options.width,
                         "Image width (default: 512, or in the extent's aspect to --height)")
            ->type_name("W")
            ->transform(PlainDecimal())
            ->check(CLI::Range(1, MAX_IMAGE_SIZE));
        sliceCommand
            ->add_option("--height", slice.options.height,
                         "Image height (default: in the extent's aspect to the width; with both "
                         "given the extent grows to their aspect)")
            ->type_name("H")
            ->transform(PlainDecimal())
            ->check(CLI::Range(1, MAX_IMAGE_SIZE));
        sliceCommand
            ->add_option("--time", slice.time,
                         "Time in whole ticks, 160 a frame (default: the scene's)")
            ->type_name("T")
            ->transform(PlainDecimal());
        sliceCommand->add_flag("--labels", slice.options.labels,
                               "Write each gizmo's name beside its outline");
        sliceCommand->add_option("-t,--threads", slice.options.threads, "Threads, 0 for all cores")
            ->type_name("N")
            ->transform(PlainDecimal())
            ->check(CLI::Range(0, MAX_THREADS))
            ->capture_default_str();
        sliceCommand->add_flag("-q,--quiet", slice.quiet,
                               "Show no warnings of the scene's settings, and no closing line");
        sliceCommand->add_flag("--lenient", slice.lenient, LENIENT_HELP);
        sliceCommand->footer("The closing line on standard error says what the image shows."
                             "\n\nExample:\n  velorin slice examples/demo.json --field Ground/Moss "
                             "--plane z=0 --labels -o moss.png\n");

        panelCommand = app.add_subcommand(
            "panel", "Open the panel of an object of SCENE the way the host does, act on it as a "
                     "user with a script, then print its state, draw it or save the scene");
        panelCommand->add_option("SCENE", panel.scene, "The scene")->required();
        panelTarget = panelCommand->add_option_group("Target", "Whose panel to open");
        CLI::Option* gizmoOption =
            panelTarget
                ->add_option("--gizmo", panel.gizmo,
                             "The gizmo whose parameters the command panel shows")
                ->type_name("NAME");
        CLI::Option* materialOption =
            panelTarget->add_option("--material", panel.material, "The material to open")
                ->type_name("NAME");
        CLI::Option* mapOption =
            panelTarget->add_option("--map", panel.map, "The map to open")->type_name("NAME");
        gizmoOption->excludes(materialOption)->excludes(mapOption);
        materialOption->excludes(mapOption);
        panelTarget->require_option(1);
        panelCommand
            ->add_option(
                "--time", panel.time,
                "Time in whole ticks the panel opens at, 160 a frame (default: the scene's)")
            ->type_name("T")
            ->transform(PlainDecimal());
        panelCommand
            ->add_option("--script", panel.script,
                         "User actions, one a line (- for standard input); # lines and blank "
                         "lines are skipped")
            ->type_name("FILE");
        panelCommand->add_flag("--dump", panel.dump,
                               "Print the panel's pages and controls as JSON after the script");
        panelCommand->add_option("-o,--output", panel.output, "Draw the panel into this picture")
            ->type_name("PANEL.png");
        panelCommand
            ->add_option("--save", panel.save,
                         "Save the scene after the script, edits and all (as a JSON scene for a "
                         "name ending in .json)")
            ->type_name("OUT.vsc|OUT.json");
        panelCommand->add_flag("--lenient", panel.lenient, LENIENT_HELP);
        panelCommand->footer(
            "Actions: click ID, type ID TEXT, spin ID VALUE, color ID R G B, color-cancel ID R G "
            "B, choose ID INDEX, scroll ID line-up|line-down|page-up|page-down|thumb POS, pick "
            "NODE, dialog ok VALUE, dialog cancel (before the action that opens the dialog), "
            "edit GIZMO, time T, animate on|off, undo, redo; a drag in parts: press ID, drag ID "
            "VALUE|R G B, release ID or release-cancel ID. Controls are named by their ids; an "
            "action that cannot be done stops the script with FILE:LINE: message, and nothing "
            "is written.\n\nExample:\n  echo \"spin 1001 30\" | velorin panel "
            "examples/demo.json --gizmo Moss --script - --dump -o moss.png\n");

        studioCommand = app.add_subcommand(
            "studio", "Serve SCENE in a browser page for a person to edit: the gizmos, maps and "
                      "materials, their panels, a viewport and a live render; undo, redo and "
                      "save. The address it prints holds a token that the page needs");
        studioCommand->add_option("SCENE", studio.scene, "The scene")->required();
        studioCommand
            ->add_option("--port", studio.port,
                         "The port on 127.0.0.1 to listen on (default: any free one)")
            ->type_name("N")
            ->check(CLI::Range(1, 65535));
        studioCommand->add_flag("--lenient", studio.lenient, LENIENT_HELP);
        studioCommand->footer("Closing the page or Ctrl-C stops the studio.\n\nExample:\n  velorin "
                              "studio examples/demo.json --port 8765\n");

        classesCommand = app.add_subcommand(
            "classes", "Print the module's description, version and the classes it offers");
        classesCommand->footer("Example:\n  velorin classes --module build/release/Velorin.dlt\n");

        paramsCommand = app.add_subcommand(
            "params", "Print every parameter of the module's classes (or of CLASS): index, "
                      "name, type, default, UI range, animation, dimension, what evaluation "
                      "makes of it and what it means");
        paramsCommand->add_option("CLASS", paramsClass, "The class, such as VelSphere");
        paramsCommand->footer("Example:\n  velorin params VelBox\n");

        // The program's own option is taken after any command too; its help says so.
        for (CLI::App* command : {renderCommand, evalCommand, saveCommand, sliceCommand,
                                  panelCommand, studioCommand, classesCommand, paramsCommand}) {
            command->fallthrough();
            command->footer(command->get_footer() + MODULE_HELP);
        }
    }

    /// What is wrong with the line, in words for its user.
    std::string Complaint(const CLI::ParseError& error, int argc, char** argv) const {
        // CLI11 takes a word that names no command for a stray argument; say what it is.
        if (argc > 1 && argv[1][0] != '-' &&
            app.get_subcommands([&](const CLI::App* c) { return c->check_name(argv[1]); }).empty())
            return "unknown command \"" + std::string(argv[1]) + "\"";
        // CLI11 lists a missing choice as "Exactly 1 option from [...]"; a scene given, nothing
        // else of eval's can be missing.
        if (dynamic_cast<const CLI::RequiredError*>(&error) && evalCommand->parsed() &&
            !eval.scene.empty() && evalTarget->count_all() == 0)
            return "eval needs " + OptionsUsage(*evalTarget, " or ");
        if (dynamic_cast<const CLI::RequiredError*>(&error) && panelCommand->parsed() &&
            !panel.scene.empty() && panelTarget->count_all() == 0)
            return "panel needs " + OptionsUsage(*panelTarget, " or ");
        return error.what();
    }

    int UsageError(const std::string& complaint) const {
        std::cerr << "velorin: " << complaint << "\n"
                  << formatter->make_usage(&app, app.get_name());
        return EXIT_USAGE;
    }
};

int Run(CommandLine& line) {
    std::unique_ptr<ModuleLibrary> module = LoadModule(line.moduleOption, std::cerr);
    if (line.classesCommand->parsed())
        RunClasses(*module, std::cout);
    else if (line.paramsCommand->parsed())
        RunParams(*module, line.paramsClass, std::cout);
    else if (line.renderCommand->parsed())
        RunRender(line.render, *module, std::cout, std::cerr);
    else if (line.evalCommand->parsed())
        RunEval(line.eval, std::cin, std::cout, std::cerr);
    else if (line.saveCommand->parsed())
        RunSave(line.save, *module, std::cerr);
    else if (line.sliceCommand->parsed())
        RunSlice(line.slice, *module, std::cerr);
    else if (line.panelCommand->parsed())
        RunPanel(line.panel, *module, std::cin, std::cout, std::cerr);
    else if (line.studioCommand->parsed())
        RunStudio(line.studio, *module, std::cout, std::cerr);
    // Results that never reached their reader (a full disk, say) are a failure. The write
    // that failed may lie well before this flush (reading standard input flushes the output
    // first), so there is no reason left to tell.
    if (!std::cout.flush()) throw AppError("velorin", "cannot write to standard output");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit then fails with EFBIG, which a save reports and cleans
    // up after, instead of the signal ending the program inside its temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    // The host's bitmaps read their files through the program's image library.
    InstallTextureDecoder();
    CommandLine line;
    try {
        line.app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return line.app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return line.app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return line.app.exit(version);
    } catch (const CLI::ParseError& error) {
        return line.UsageError(line.Complaint(error, argc, argv));
    }

    try {
        return Run(line);
    } catch (const RequestError& error) {
        return line.UsageError(error.what());
    } catch (const AppError& error) {
        std::cerr << error.what() << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "velorin: out of memory\n";
    }
    return EXIT_FAILED;
}
