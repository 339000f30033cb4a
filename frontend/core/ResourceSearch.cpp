/*
 * Finds the directory the resources are in and lists the presets below it. currentResourcePlaces
 * gathers the candidates from the environment, the running program and the build, and
 * searchResourceDirectory tries them in a fixed order, so the search also works on places filled
 * in by hand. presetNames takes a resource directory and keeps the entries that pass isPresetName
 * and are directories.
 */
#include "ResourceSearch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace drel {

namespace {

// An empty path stays empty; adding the slash would turn "no directory" into the root.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Both name the same directory; a directory that does not exist is the same as none.
bool sameDirectory(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

ResourcePlaces currentResourcePlaces()
{
    ResourcePlaces places;
    if (const char* value = std::getenv("CORVANE_RESOURCES"))
        places.environment = value;
    char exe[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0)
        places.executable.assign(exe, static_cast<std::size_t>(n));
    places.installedFromBin = CORVANE_RESOURCES_FROM_BIN;
    places.buildDirectory = CORVANE_BUILD_DIRECTORY;
    places.sourceResources = CORVANE_SOURCE_RESOURCES;
    return places;
}

std::string searchResourceDirectory(const ResourcePlaces& places,
                                    bool (*isDirectory)(const std::string&))
{
    // A value that names no directory is passed over and the search goes on.
    if (!places.environment.empty() && isDirectory(places.environment))
        return withSlash(places.environment);
    const std::string programDirectory = directoryOf(places.executable);
    if (!programDirectory.empty() && !places.installedFromBin.empty()) {
        const std::string installed = withSlash(programDirectory + places.installedFromBin);
        // Without the "bin/../" that the relative path brings, in messages that name it.
        char resolved[PATH_MAX];
        // realpath drops the trailing slash, so it is put back; if it fails, the source tree is
        // considered next.
        if (isDirectory(installed) && ::realpath(installed.c_str(), resolved))
            return withSlash(resolved);
    }
    // Only the program this build made: an installed copy must never take its resources from a
    // checkout that happens to lie where it was built.
    if (!programDirectory.empty() && sameDirectory(programDirectory, withSlash(places.buildDirectory))
        && isDirectory(places.sourceResources))
        return withSlash(places.sourceResources);
    return std::string();
}

bool isDirectory(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> presetNames(const std::string& resourceDirectory)
{
    std::vector<std::string> names;
    const std::string presets = withSlash(resourceDirectory) + "presets/";
    // A presets/ that cannot be opened gives an empty list, not an error.
    if (DIR* dir = ::opendir(presets.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            // Copied because the next readdir may overwrite the entry.
            const std::string name = entry->d_name;
            if (isPresetName(name) && isDirectory(presets + name))
                names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir promises no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

bool isPresetName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace drel
