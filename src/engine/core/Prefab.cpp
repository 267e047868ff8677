/*
 * Turns JSON documents into trees of game objects, for single templates and for whole scenes. Work
 * runs in two passes: BuildNode creates objects and components recursively and queues each
 * component's JSON in pending_, then SetFields reads the queued fields once the whole tree exists,
 * so a field can refer to an object that comes later in the document. A failure in either pass
 * throws, and the entry points then have the Builder discard what it built before passing the
 * exception on. Activation comes last: BuildTemplate does it for templates, while scene roots are
 * returned unactivated. The queue holds raw pointers into the JSON and into the Builder's
 * contexts, so both must stay in place until SetFields is done.
 */
#include "engine/core/Prefab.h"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/LoadContext.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Checks only that the text parses and is an object at the top; keys, classes and fields are
// checked when the template is built. Parse errors are rethrown as AssetError because that is the
// one type Instantiate catches.
std::unique_ptr<Asset> LoadPrefab(const std::filesystem::path& file, std::string_view path) {
    auto prefab = std::make_unique<Prefab>();
    try {
        prefab->document = nlohmann::json::parse(Resources::ReadFile(file));
    } catch (const nlohmann::json::exception& e) {
        throw AssetError("template " + std::string(path) + ": not valid JSON: " + e.what());
    }
    if (!prefab->document.is_object()) {
        throw AssetError("template " + std::string(path) + ": the document must be an object");
    }
    return prefab;
}

// The variable exists so that its initializer runs during static initialization and registers the
// loader without an explicit call.
const bool prefabLoaderRegistered = [] {
    Resources::RegisterLoader<Prefab>({".json"}, LoadPrefab);
    return true;
}();

// Counts templates nested inside templates, not levels of children. The document being built is at
// depth 0 and each template reference adds one, so a chain of 32 references builds and the 33rd is
// refused. This is what ends the recursion when a template contains itself.
constexpr int kMaxTemplateDepth = 32;

// One queued set of fields. The context travels with it because a document can mix components from
// several templates, and errors and references must be resolved against the document the fields
// were written in.
struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    LoadContext* context;
    GameObject* object;
};

/// Builds one document's objects; fields are set only after every object exists.
class Builder {
public:
    // Handles both plain objects and template instances, for roots and children alike. Callers
    // count on Fail not returning: the code after each check uses the value that was just checked.
    GameObject* BuildNode(const nlohmann::json& node, LoadContext& ctx, Transform* parent,
                          int depth) {
        if (!node.is_object()) {
            ctx.Fail("(object)", "must be a JSON object");
        }
        if (node.contains("template")) {
            return BuildTemplateInstance(node, ctx, parent, depth);
        }
        static const std::set<std::string> kKeys = {"name",  "active",     "layer",
                                                    "tag",   "position",   "rotation",
                                                    "scale", "components", "children"};
        // a name that is not a string is refused below, once the object is there to name
        const auto name = node.find("name");
        GameObject* go = World::Get().CreateObject(
            name != node.end() && name->is_string() ? name->get<std::string>() : "Object");
        // Recorded before anything else can fail, so that DiscardAll also finds an object whose
        // keys or components turn out to be wrong.
        built_.push_back(go);
        if (parent != nullptr) {
            go->transform()->SetParent(parent, false);
        }
        ctx.SetCurrent(go, {});
        // Unknown keys are errors, so a misspelt "postion" is reported instead of silently leaving
        // the default.
        for (const auto& [key, value] : node.items()) {
            if (!kKeys.contains(key)) {
                ctx.Fail(key,
                         "is not an object key (use name, active, layer, tag, position, "
                         "rotation, scale, components, children or template)");
            }
        }
        ApplyObjectKeys(node, *go, ctx);
        if (const auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                ctx.Fail("components", "must be an array");
            }
            for (const auto& entry : *it) {
                AddComponent(entry, *go, ctx);
            }
        }
        if (const auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                ctx.Fail("children", "must be an array");
            }
            for (const auto& child : *it) {
                // Depth is passed on unchanged, since children in the same document do not nest
                // templates.
                BuildNode(child, ctx, go->transform(), depth);
                // Building the child made it the context's current object; this puts the parent
                // back so that later errors name the right one.
                ctx.SetCurrent(go, {});
            }
        }
        return go;
    }

    void SetFields() {
        // classes that build children (model references) go first, so references
        // into what they build resolve from anywhere in the document
        std::stable_partition(pending_.begin(), pending_.end(), [](const PendingFields& p) {
            // The partition must be stable. A template's own fields are queued before the
            // overrides of its instance, and both entries share a class, so they stay in that
            // order: a template value of 5 is read first, then an override of 8, and 8 remains.
            return p.component->classInfo()->fieldsFirst;
        });
        for (const PendingFields& p : pending_) {
            const ClassInfo* info = p.component->classInfo();
            p.context->SetCurrent(p.object, info->name);
            for (const auto& [key, value] : p.fields->items()) {
                // These are not fields: AddComponent has already used them to create the component
                // and set its enabled state.
                if (key == "class" || key == "enabled") {
                    continue;
                }
                const FieldInfo* field = info->FindField(key);
                if (field == nullptr) {
                    p.context->Fail(key, "does not exist in " + info->name);
                }
                field->read(*p.component, value, *p.context);
            }
        }
    }

    void DiscardAll() {
        // the first object built is the top of everything else built
        std::vector<GameObject*> tops;
        // A top is an object with no parent, or whose parent this Builder did not make, such as
        // the Transform passed to Instantiate. A scene can have several. They are gathered before
        // the first discard because the test reads other objects in built_.
        for (GameObject* go : built_) {
            if (go->transform()->parent() == nullptr ||
                std::find(built_.begin(), built_.end(), go->transform()->parent()->gameObject()) ==
                    built_.end()) {
                tops.push_back(go);
            }
        }
        for (GameObject* go : tops) {
            World::Get().DiscardUnactivated(go);
        }
        built_.clear();
    }

    // Returns a reference that must stay valid while more contexts are added. A deque keeps its
    // elements in place on emplace_back; a vector could move them and leave the pointers in
    // pending_ dangling.
    LoadContext& NewContext(std::string document, GameObject* root,
                            const std::vector<GameObject*>* sceneRoots) {
        return contexts_.emplace_back(std::move(document), root, sceneRoots);
    }

private:
    // Shared by plain objects and template instances. Absent keys leave the object as it is, so an
    // instance that gives only "position" keeps the template's name, layer and scale.
    static void ApplyObjectKeys(const nlohmann::json& node, GameObject& go, LoadContext& ctx) {
        LoadContext& c = ctx;
        if (const auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) {
                c.Fail("name", "must be a string");
            }
            go.SetName(it->get<std::string>());
        }
        if (const auto it = node.find("active"); it != node.end()) {
            bool active = true;
            FieldCodec<bool>::Read(*it, active, c, "active");
            go.SetActive(active);
        }
        if (const auto it = node.find("layer"); it != node.end()) {
            if (it->is_string()) {
                const std::string name = it->get<std::string>();
                // A negative result means the name was not declared.
                go.layer = Layers::NameToLayer(name);
                if (go.layer < 0) {
                    c.Fail("layer", "'" + name + "' is not a declared layer (declared: " +
                                        Layers::DeclaredNames() +
                                        "; the game declares its own with Layers::Declare)");
                }
            } else {
                FieldCodec<int>::Read(*it, go.layer, c, "layer");
            }
        }
        if (const auto it = node.find("tag"); it != node.end()) {
            FieldCodec<std::string>::Read(*it, go.tag, c, "tag");
        }
        Transform* t = go.transform();
        if (const auto it = node.find("position"); it != node.end()) {
            glm::vec3 value = t->localPosition;
            FieldCodec<glm::vec3>::Read(*it, value, c, "position");
            t->localPosition = value;
        }
        if (const auto it = node.find("rotation"); it != node.end()) {
            glm::quat value = t->localRotation;
            FieldCodec<glm::quat>::Read(*it, value, c, "rotation");
            t->localRotation = value;
        }
        if (const auto it = node.find("scale"); it != node.end()) {
            glm::vec3 value = t->localScale;
            FieldCodec<glm::vec3>::Read(*it, value, c, "scale");
            t->localScale = value;
        }
    }

    void AddComponent(const nlohmann::json& entry, GameObject& go, LoadContext& ctx) {
        // The order of the tests matters: indexing a const JSON object with a missing key is
        // undefined, so contains must come before the lookup.
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string()) {
            ctx.Fail("components", "entries must be objects with a \"class\" string");
        }
        const std::string cls = entry["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::Find(cls);
        if (info == nullptr) {
            ctx.Fail("class", "names '" + cls + "', which is not a component class");
        }
        if (!info->create) {
            ctx.Fail("class", "names '" + cls + "', which is abstract");
        }
        Component* c = go.AddComponent(*info);
        if (const auto it = entry.find("enabled"); it != entry.end()) {
            bool enabled = true;
            FieldCodec<bool>::Read(*it, enabled, ctx, "enabled");
            c->SetEnabled(enabled);
        }
        // Fields are only queued here, because they may refer to objects that are not built yet.
        pending_.push_back({c, &entry, &ctx, &go});
    }

    // The instance's root is the template's root itself, with no wrapper object around it. Called
    // only when "template" is present, which the const lookup below needs.
    GameObject* BuildTemplateInstance(const nlohmann::json& node, LoadContext& outer,
                                      Transform* parent, int depth) {
        static const std::set<std::string> kKeys = {"template", "name",  "active",
                                                    "layer",    "tag",   "position",
                                                    "rotation", "scale", "overrides"};
        for (const auto& [key, value] : node.items()) {
            if (!kKeys.contains(key)) {
                outer.Fail(key,
                           "is not a key of a template instance (use template, name, "
                           "active, layer, tag, position, rotation, scale or overrides)");
            }
        }
        if (!node["template"].is_string()) {
            outer.Fail("template", "must be a resource path");
        }
        const std::string path = node["template"].get<std::string>();
        if (depth >= kMaxTemplateDepth) {
            outer.Fail("template", "nests templates too deep (a template that contains itself?)");
        }
        const Prefab* prefab = Resources::Load<Prefab>(path);
        if (prefab == nullptr) {
            outer.Fail("template", "names '" + path + "', which does not exist or does not load");
        }
        LoadContext& inner = NewContext("template " + path, nullptr, nullptr);
        GameObject* root = BuildNode(prefab->document, inner, parent, depth + 1);
        // The root is known only after the build. Assigning into the existing context, rather than
        // adding another, lets the entries already queued with its address see the root.
        inner = LoadContext("template " + path, root, nullptr);
        outer.SetCurrent(root, {});
        // Runs after the template's own keys were applied, so the instance's values win. Errors go
        // to the outer context, where these keys were written.
        ApplyObjectKeys(node, *root, outer);
        if (const auto it = node.find("overrides"); it != node.end()) {
            if (!it->is_object()) {
                outer.Fail("overrides", "must map component classes to fields");
            }
            for (const auto& [cls, fields] : it->items()) {
                const ClassInfo* info = ClassRegistry::Find(cls);
                Component* target = nullptr;
                for (const auto& c : root->components()) {
                    // Compares the exact class, so naming a base class does not match a derived
                    // component.
                    if (info != nullptr && c->classInfo() == info) {
                        target = c.get();
                    }
                }
                if (target == nullptr || !fields.is_object()) {
                    outer.Fail(
                        "overrides",
                        "names '" + cls + "', which is not a component on the template's root");
                }
                // Queued after everything the template queued for itself, which is what makes the
                // override the last value read.
                pending_.push_back({target, &fields, &outer, root});
            }
        }
        return root;
    }

    std::deque<LoadContext> contexts_;
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> built_;
};

// With activate false the tree is built, its fields are set and it is discarded, so a null result
// there means success; failures always arrive as exceptions.
GameObject* BuildTemplate(const nlohmann::json& doc, std::string_view description,
                          Transform* parent, bool activate) {
    Builder builder;
    LoadContext& ctx = builder.NewContext(std::string(description), nullptr, nullptr);
    GameObject* root = nullptr;
    try {
        root = builder.BuildNode(doc, ctx, parent, 0);
        ctx = LoadContext(std::string(description), root, nullptr);
        builder.SetFields();
    } catch (...) {
        builder.DiscardAll();
        throw;
    }
    if (activate) {
        // Outside the try, because DiscardAll is meant for objects that have not been activated.
        World::Get().Activate(root);
    } else {
        World::Get().DiscardUnactivated(root);
        root = nullptr;
    }
    return root;
}

}  // namespace

GameObject* InstantiateOrThrow(const Prefab* prefab, Transform* parent) {
    if (prefab == nullptr) {
        throw AssetError("Instantiate: no template given");
    }
    return BuildTemplate(prefab->document, "template " + prefab->path(), parent, true);
}

// Only AssetError becomes a log line and nullptr; other exceptions pass through to the caller.
GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    try {
        return InstantiateOrThrow(prefab, parent);
    } catch (const AssetError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

GameObject* Instantiate(const Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    GameObject* go = Instantiate(prefab, parent);
    if (go != nullptr) {
        // The pose is set after activation, so Awake and OnEnable still see the pose from the
        // template.
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    return go;
}

void ValidateDocument(const nlohmann::json& document, std::string_view description) {
    // The "objects" key alone decides whether a document is treated as a scene or as a template.
    if (document.contains("objects")) {
        for (GameObject* root : BuildSceneObjects(document, description)) {
            World::Get().DiscardUnactivated(root);
        }
        return;
    }
    BuildTemplate(document, description, nullptr, false);
}

std::vector<GameObject*> BuildSceneObjects(const nlohmann::json& document,
                                           std::string_view description) {
    Builder builder;
    std::vector<GameObject*> roots;
    // The context keeps the address of roots, which is still empty here but complete by the time
    // SetFields resolves references.
    LoadContext& ctx = builder.NewContext(std::string(description), nullptr, &roots);
    try {
        for (const auto& [key, value] : document.items()) {
            // "settings" is accepted as a key but not read here.
            if (key != "objects" && key != "settings") {
                ctx.Fail(key, "is not a scene key (use objects and settings)");
            }
        }
        const auto& objects = document.at("objects");
        if (!objects.is_array()) {
            ctx.Fail("objects", "must be an array");
        }
        for (const auto& node : objects) {
            roots.push_back(builder.BuildNode(node, ctx, nullptr, 0));
        }
        builder.SetFields();
    } catch (...) {
        builder.DiscardAll();
        throw;
    }
    return roots;
}

}  // namespace engine
